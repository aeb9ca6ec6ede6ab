#include "ModbusWriteDialog.h"

#include "core/Codecs.h"

ModbusWriteDialog::ModbusWriteDialog(SharedState& state, Messages& messages, ModbusScreenView& view,
                                     const QString& objectName, const QString& caption, int clientWidth,
                                     int clientHeight)
    : WriteDialog(state, messages, objectName, caption, clientWidth, clientHeight), view_(view)
{
    // A dialog is never the screen's Qt child (the disabled screen would
    // disable it), so it does not go with the screen by itself.
    if (QWidget* screen = view.screenWindow())
        connect(screen, &QObject::destroyed, this, &QWidget::close);
}

Expected<std::uint8_t> ModbusWriteDialog::station() const
{
    return writeStationFromText(view_.stationText());
}
