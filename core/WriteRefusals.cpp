#include "WriteRefusals.h"

QString refusedWriteText(std::uint8_t exceptionCode)
{
    return QStringLiteral("写入被拒绝，异常码: ")
           + QStringLiteral("%1").arg(exceptionCode, 2, 16, QLatin1Char('0')).toUpper();
}
