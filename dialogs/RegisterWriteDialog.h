#pragma once

#include "WriteDialog.h"

class KeyFilterEdit;
class QLabel;

// `formxiugaidg`: writes one holding register typed as a signed decimal or a
// hexadecimal number (function 06), or a float typed as text into two
// registers (function 16, low half first). The input format is
// editValueFormat as it stands when the dialog opens; every close sets it
// back to decimal.
class RegisterWriteDialog : public WriteDialog {
    Q_OBJECT
public:
    static RegisterWriteDialog* open(SharedState& state, Messages& messages, QWidget* owner);

    void setPrompt(const QString& text);
    // The current value, taken as it is: the key filter and the length limit
    // apply only to what the operator types.
    void setValueText(const QString& text);

protected:
    void unload() override;

private:
    RegisterWriteDialog(SharedState& state, Messages& messages);

    void commitValue();
    Expected<Bytes> buildRegisterWrite();
    Expected<Bytes> buildFloatWrite();

    std::uint8_t format_;
    QLabel* Label1_;
    KeyFilterEdit* Text1_;
};
