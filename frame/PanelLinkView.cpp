/*
 * Shows the link's state on panel controls that the screen must have created first, since the
 * pointers start out null.
 */
#include "PanelLinkView.h"

#include "ScreenWidgets.h"

#include <QComboBox>
#include <QPushButton>

void PanelLinkView::showSerialPort(bool open)
{
    cmdopencom_->setText(open ? QStringLiteral("断开") : QStringLiteral("连接"));
    Shape1_->setColor(open ? LinkUpColor : QColor(Qt::black));
    kaishi_->setEnabled(open);
    // Locked while open, so the lists keep showing the settings the port was opened with.
    for (QComboBox* list : CB_)
        list->setEnabled(!open);
}

void PanelLinkView::showTcpLink(TcpShown shown)
{
    lianjie_->setEnabled(shown == TcpShown::Idle);
    Shape2_->setColor(shown == TcpShown::Connected ? LinkUpColor : QColor(Qt::black));
    kaishi_->setEnabled(shown == TcpShown::Connected);
}

void PanelLinkView::showPolling(bool running)
{
    kaishi_->setText(running ? QStringLiteral("停止通讯") : QStringLiteral("开始通讯"));
}

SerialPanelTexts PanelLinkView::serialPanelTexts() const
{
    // The order follows SerialPanelTexts: port, baud, parity, data bits, stop bits.
    return {CB_[0]->currentText(), CB_[1]->currentText(), CB_[2]->currentText(), CB_[3]->currentText(),
            CB_[4]->currentText()};
}
