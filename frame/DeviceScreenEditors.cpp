// The screen's writes: the double-click editors that open a write dialog and
// the relay buttons that stage a coil write themselves.

#include "DeviceScreen.h"

#include "CommonRegisterMap.h"
#include "ScreenWidgets.h"

#include "core/Codecs.h"
#include "core/ModbusFrames.h"
#include "dialogs/ChannelModeDialog.h"
#include "dialogs/OutputRangeDialog.h"
#include "dialogs/RegisterWriteDialog.h"
#include "dialogs/SerialSettingsDialog.h"
#include "dialogs/ThermocoupleTypeDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

// The shared word a mode or type editor's dialog writes back whole.
std::optional<QString> wordWrittenWhole(const Editor& editor)
{
    if (editor.mode)
        return modeWordName(editor.mode->readWord);
    if (editor.thermocouple)
        return thermocoupleTypeWordName(editor.thermocouple->channel / 4);
    return std::nullopt;
}

}  // namespace

void DeviceScreen::connectEditorsAndRelays()
{
    editors_ = commonEditorsFor(model_);
    editors_.insert(editors_.end(), model_.editors.begin(), model_.editors.end());
    for (const Editor& editor : editors_) {
        if (auto* label = qobject_cast<ValueLabel*>(controls_.value(editor.control)))
            connect(label, &ValueLabel::doubleClicked, this, [this, &editor] { openEditor(editor); });
    }
    if (!model_.relays)
        return;
    for (int i = 0; i < model_.relays->count; ++i) {
        if (auto* button = qobject_cast<QPushButton*>(controls_.value(element(QStringLiteral("jdz"), i))))
            connect(button, &QPushButton::clicked, this, [this, i] { jdzClick(i); });
    }
}

void DeviceScreen::jdzClick(int index)
{
    std::uint8_t station = 0;
    if (state_.isRtu()) {
        const auto parsed = stationFromText(TextID_->text());
        if (!parsed)
            return showMessage(errorMessageText(parsed.failure()));
        station = *parsed;
    }
    // The lamp as last read decides: a black lamp switches the relay on.
    const bool switchOn = !lampLit(element(model_.relays->lampArray, index));
    stageWrite(state_,
               buildWriteSingleCoil(state_.isRtu() ? WireForm::Rtu : WireForm::Tcp, station,
                                    static_cast<std::uint16_t>(index), switchOn),
               model_.relays->resumeStep);
}

void DeviceScreen::openEditor(const Editor& editor)
{
    const auto station = stationFromText(TextID_->text());
    if (!station)
        return showMessage(errorMessageText(station.failure()));
    // A mode or type write carries every bit of its word back: from a word
    // this screen has not read it would set the other channels from nothing
    // or from another controller.
    if (const auto word = wordWrittenWhole(editor); word && !wordReadByScreen(state_, *word, deviceKey_))
        return showMessage(QStringLiteral("尚未读取当前设置，请连接并等待数据刷新后再修改"));

    state_.resumeStepPreset = editor.resumeStep;
    state_.pendingStation = *station;
    state_.pendingAddress = editor.address;
    const QString prompt =
        (editor.promptControl.isEmpty() ? QString() : caption(editor.promptControl)) + editor.promptText;
    const QString current = caption(editor.control);
    Messages& messages = platform_.messages();

    switch (editor.dialog) {
    case EditorDialog::RegisterValue: {
        auto* dialog = RegisterWriteDialog::open(state_, messages, this);
        dialog->setValueText(current);
        dialog->setPrompt(prompt);
        break;
    }
    case EditorDialog::SerialSettings: {
        // The dialog preselects from the preset when it opens.
        state_.serialConfigPreset = state_.serialConfigWords[editor.port - 1];
        auto* dialog = SerialSettingsDialog::open(state_, messages, this);
        dialog->setTitle(prompt);
        break;
    }
    case EditorDialog::ChannelMode: {
        copyKeptModeWords(editor.mode->copiedWords);
        state_.pendingChannel = static_cast<std::int16_t>(editor.mode->channel);
        auto* dialog = ChannelModeDialog::open(state_, messages, this);
        dialog->setPrompt(prompt);
        dialog->preselectFromLabel(current);
        break;
    }
    case EditorDialog::ThermocoupleType: {
        const int channel = editor.thermocouple->channel;
        state_.pendingChannel = static_cast<std::int16_t>(channel);
        auto* dialog = ThermocoupleTypeDialog::open(state_, messages, this);
        dialog->setChannelCaption(channel);
        dialog->preselectFromLabel(current);
        break;
    }
    case EditorDialog::OutputRange: {
        auto* dialog = OutputRangeDialog::open(state_, messages, this);
        dialog->preselectFromLabel(current);
        dialog->setPrompt(prompt);
        break;
    }
    }
    setEnabled(false);
}

void DeviceScreen::copyKeptModeWords(const std::vector<ModeWord>& words)
{
    const ModeWord targets[] = {ModeWord::ChannelModeLow, ModeWord::ChannelModeHigh};
    for (std::size_t i = 0; i < words.size() && i < std::size(targets); ++i) {
        const auto from = modeWordBytes(state_, words[i]);
        std::copy(from.begin(), from.end(), modeWordBytes(state_, targets[i]).begin());
        // What the dialog writes from is now this screen's reading.
        noteWordRead(state_, modeWordName(targets[i]));
    }
}
