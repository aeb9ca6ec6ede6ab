// The screen's writes: the double-click editors that open a write dialog and
// the relay buttons that stage a coil write themselves.

#include "DeviceScreen.h"

#include "CommonRegisterMap.h"
#include "ReadBeforeWrite.h"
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
    if (!link_->acceptsWrite())
        return;
    std::uint8_t station = 0;
    if (state_.isRtu()) {
        const auto parsed = writeStationFromText(TextID_->text());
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
    if (!link_->acceptsWrite())
        return;
    const auto station = writeStationFromText(TextID_->text());
    if (!station)
        return showMessage(errorMessageText(station.failure()));
    // Formbps, the channel-mode and the type dialog write the whole word
    // back with one field changed: the word must be this controller's, read
    // on this link from the station the write goes to. Over TCP every read
    // and single write goes to one unit, so there the link alone decides.
    const bool rewritesWord = editor.dialog == EditorDialog::SerialSettings || editor.mode || editor.thermocouple;
    if (rewritesWord
        && !wordReadOrRefuse(state_.wordsRead, platform_.messages(), editor.address,
                             state_.isRtu() ? *station : SingleRequestUnit))
        return;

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
    }
}
