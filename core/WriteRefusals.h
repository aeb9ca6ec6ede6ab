#pragma once

// The texts with which the screens refuse or report a write, for every
// screen alike.

#include <QString>

#include <cstdint>

// An editor or relay button used while no send tick runs (not connected,
// port closed, polling stopped): nothing is staged, since no tick would send it.
inline const QString NotConnectedWriteText = QStringLiteral("未连接，无法写入");

// An editor that rebuilds a whole word from what the screen read, before its
// screen has read that word.
inline const QString NotReadYetWriteText = QStringLiteral("尚未读取当前设置，请连接并等待数据刷新后再修改");

// The controller answered a staged write with an exception:
// "写入被拒绝，异常码: 02", the code as two upper-case hex digits.
QString refusedWriteText(std::uint8_t exceptionCode);
