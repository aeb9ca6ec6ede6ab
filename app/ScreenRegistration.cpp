#include "ScreenRegistration.h"

#include "ScreenCatalog.h"

#include "devices/Models.h"
#include "core/DeviceKeys.h"
#include "frame/DeviceScreen.h"
#include "modbus_screen/ModbusScreen.h"

void registerScreens(ScreenCatalog& screens, SharedState& state, Platform& platform)
{
    for (const ModelDescriptor* model : allModels()) {
        screens.add(model->name + QStringLiteral("PLC"),
                    [&state, &platform, model] { return new DeviceScreen(state, platform, *model); });
    }
    screens.add(GenericScreenKey, [&state, &platform] { return new ModbusScreen(state, platform); });
}
