/*
 * Pairs each failure number with its fixed description, and joins the two into one message text.
 */
#include "Failure.h"

Failure overflowFailure()
{
    return {FailureNumber::Overflow, QStringLiteral("溢出")};
}

Failure subscriptOutOfRangeFailure()
{
    return {FailureNumber::SubscriptOutOfRange, QStringLiteral("下标越界")};
}

Failure typeMismatchFailure()
{
    return {FailureNumber::TypeMismatch, QStringLiteral("类型不匹配")};
}

QString errorMessageText(const Failure& failure)
{
    // A number that is not negative gets a blank where the minus sign would stand: 5 gives " 5",
    // -5 gives "-5".
    const QString number = failure.number < 0 ? QString::number(failure.number)
                                              : QStringLiteral(" ") + QString::number(failure.number);
    return QStringLiteral("错误代码:") + number + QStringLiteral(";描述:") + failure.description;
}
