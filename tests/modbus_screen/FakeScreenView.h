#pragma once

#include "modbus_screen/dialogs/ModbusScreenView.h"

#include <QWidget>

#include <array>

// The generic screen as its write dialogs read it, with the texts, lamps and
// values a test sets. Asking for a cell that does not exist throws.
class FakeScreenView : public ModbusScreenView {
public:
    explicit FakeScreenView(QWidget& screen) : screen_(screen)
    {
        starts.fill(QStringLiteral("1"));
        lengths.fill(QStringLiteral("60"));
    }

    QWidget* screenWindow() override { return &screen_; }
    QString stationText() const override { return station; }
    QString startText(int window) const override { return starts.at(window - 1); }
    QString lengthText(int window) const override { return lengths.at(window - 1); }
    bool lampLit(int window, int cell) const override { return lamps.at(window - 1).at(cell); }
    QString valueText(int window, int cell) const override { return values.at(window - 1).at(cell); }
    bool hexFormat() const override { return hex; }

    QString station = QStringLiteral("1");
    std::array<QString, 4> starts;
    std::array<QString, 4> lengths;
    std::array<std::array<bool, 60>, 4> lamps{};
    std::array<std::array<QString, 60>, 4> values;
    bool hex = false;

private:
    QWidget& screen_;
};
