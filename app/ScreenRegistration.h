#pragma once

class Platform;
class ScreenCatalog;
struct SharedState;

// Adds every screen of this build to the catalog the launcher enters from,
// under its device key. `state` and `platform` outlive every screen.
void registerScreens(ScreenCatalog& screens, SharedState& state, Platform& platform);
