#pragma once

#include <QString>

#include <optional>
#include <vector>

// The fourteen screens, in the order in which the launcher and
// enableScreenByKey() test them. A model screen's key is its model name
// followed by "PLC"; the generic screen's key is "modbus".
struct DeviceKeyRow {
    QString key;
    QString screenName;  // window object name: "ZarnF" .. "ZarnN", "formmodbus"
};

const std::vector<DeviceKeyRow>& deviceKeyTable();

// The row a device key names; an empty key counts as "ZarnFPLC".
std::optional<DeviceKeyRow> deviceKeyRowFor(const QString& key);

inline const QString GenericScreenKey = QStringLiteral("modbus");
