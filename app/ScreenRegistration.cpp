#include "ScreenRegistration.h"

#include "ScreenCatalog.h"

#include "devices/Models.h"
#include "frame/DeviceScreen.h"

void registerScreens(ScreenCatalog& screens, SharedState& state, Platform& platform)
{
    for (const ModelDescriptor* model : allModels()) {
        screens.add(model->name + QStringLiteral("PLC"),
                    [&state, &platform, model] { return new DeviceScreen(state, platform, *model); });
    }
}
