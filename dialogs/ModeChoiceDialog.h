#pragma once

#include "WriteDialog.h"

class QButtonGroup;
class QLabel;

// The two voltage-or-current dialogs: a prompt the opener writes, the options
// "电压" and "电流", none of them selected at first, and "修改" as the
// default button. The selected option's id is ChannelModeVoltage or
// ChannelModeCurrent.
class ModeChoiceDialog : public WriteDialog {
    Q_OBJECT
public:
    void setPrompt(const QString& text);

protected:
    struct Design {
        QString objectName;
        int width;
        int height;
        QString prompt;
        Place Label1;
        Place Optu;
        Place Opti;
        Place UIxiugai;
        Place Command1;
    };

    ModeChoiceDialog(SharedState& state, Messages& messages, const Design& design);

    // "修改".
    virtual void commitChoice() = 0;

    // The texts of the options, and of the screens' mode labels.
    static QString voltageText() { return QStringLiteral("电压"); }
    static QString currentText() { return QStringLiteral("电流"); }

    QButtonGroup* choice_;

private:
    QLabel* Label1_;
};
