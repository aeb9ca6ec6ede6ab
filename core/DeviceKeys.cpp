/*
 * Builds the table of screens once, on the first call, and finds rows in it by key.
 */
#include "DeviceKeys.h"

const std::vector<DeviceKeyRow>& deviceKeyTable()
{
    static const std::vector<DeviceKeyRow> table = [] {
        std::vector<DeviceKeyRow> rows;
        for (const char* model : {"ZarnF", "ZarnG", "ZarnH", "ZarnJ", "ZarnK", "ZarnL", "ZarnM", "ZarnA",
                                  "ZarnB", "ZarnC", "ZarnD", "ZarnE", "ZarnN"}) {
            const QString name = QString::fromLatin1(model);
            // "ZarnG" gives the row with key "ZarnGPLC" and screen name "ZarnG".
            rows.push_back({name + QStringLiteral("PLC"), name});
        }
        rows.push_back({GenericScreenKey, QStringLiteral("formmodbus")});
        return rows;
    }();
    return table;
}

std::optional<DeviceKeyRow> deviceKeyRowFor(const QString& key)
{
    const QString effective = key.isEmpty() ? QStringLiteral("ZarnFPLC") : key;
    // The match is exact and case-sensitive: "ZarnG" or "zarngplc" finds no row and gives nullopt.
    for (const DeviceKeyRow& row : deviceKeyTable()) {
        if (row.key == effective)
            return row;
    }
    return std::nullopt;
}
