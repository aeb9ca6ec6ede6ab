#include "AboutBox.h"

#include "platform/WindowRules.h"
#include "platform/DesignFont.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawLogo(QSize size)
{
    QPixmap logo(size);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge = QRectF(logo.rect()).adjusted(2, 2, -2, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 84, 166));
    painter.drawRoundedRect(badge, 18, 18);
    painter.setPen(Qt::white);
    QFont letter = sansSerif(12);
    letter.setBold(true);
    letter.setPixelSize(size.height() * 3 / 5);
    painter.setFont(letter);
    painter.drawText(badge.adjusted(0, 0, 0, -size.height() / 5), Qt::AlignCenter, QStringLiteral("Z"));
    letter.setPixelSize(size.height() / 6);
    painter.setFont(letter);
    painter.drawText(badge.adjusted(0, size.height() * 3 / 5, 0, 0), Qt::AlignCenter, QStringLiteral("PLC"));
    return logo;
}

QLabel* addLabel(QWidget* box, const QString& name, const QString& text, QPoint place, qreal pointSize,
                 bool bold = false)
{
    auto* label = new QLabel(text, box);
    label->setObjectName(name);
    QFont font = sansSerif(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

AboutBox::AboutBox()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Formlxfs"));
    setWindowTitle(QStringLiteral("关于HalvyrPLC测试软件"));
    setFixedSize(twipsSize(5205, 4755));
    // Its captions have sizes of their own.
    setFont(designFont());
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window would not hold the program open; this one must, since the
    // launcher may be quit while it is up.
    setAttribute(Qt::WA_QuitOnClose);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(twipsRect(480, 240, 1620, 1635));
    image->setPixmap(drawLogo(image->size()));

    addLabel(this, QStringLiteral("Label6"), QStringLiteral("软件版本：1.01"), twipsPoint(2520, 360), 12);
    addLabel(this, QStringLiteral("Label8"), QStringLiteral("2012.10.31"), twipsPoint(2520, 840), 12);
    addLabel(this, QStringLiteral("Label5"), QStringLiteral("Halvyr科技有限公司"), twipsPoint(360, 2280), 13.5, true);
}

AboutBox* AboutBox::showOver(const QWidget& owner)
{
    auto* box = new AboutBox;
    centreWindow(*box, owner.frameGeometry());
    box->show();
    box->activateWindow();
    return box;
}

void AboutBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (activationTakenByOtherWindow(*this, *event))
        close();
}
