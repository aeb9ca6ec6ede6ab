#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

// The screens the launcher can enter, by device key. Each screen is one
// entry; a key without an entry enters nothing.
class ScreenCatalog {
public:
    // Creates the screen window (not yet shown); the caller shows it.
    using Factory = std::function<QWidget*()>;

    void add(const QString& deviceKey, Factory factory) { factories_[deviceKey] = std::move(factory); }
    bool contains(const QString& deviceKey) const { return factories_.count(deviceKey) != 0; }
    QWidget* create(const QString& deviceKey) const
    {
        const auto found = factories_.find(deviceKey);
        return found == factories_.end() ? nullptr : found->second();
    }

private:
    std::map<QString, Factory> factories_;
};
