// Project-wide settings that data sets before any scene loads: today the names of the physics
// layers, read from "ProjectSettings/Layers" so scenes, templates and game code agree on them.
#pragma once

namespace engine {

class ResourceLibrary;

// Names the layers listed in the file ({"layers": {"8": "HitBounceOnly", ...}}). A missing file
// leaves the built-in names; a malformed one is logged and skipped. Returns the count named.
int ApplyProjectLayerNames(ResourceLibrary& resources);

} // namespace engine
