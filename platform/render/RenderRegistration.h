#pragma once

namespace engine {

class Resources;
class TypeRegistry;

// Camera, Light and MeshRenderer, for content files and copies.
void RegisterRenderComponents(TypeRegistry& types);
// Loads ".png"/".jpg"/".jpeg" files as Texture assets (needs a current GL context: without one the load
// fails with a log line) and as Image assets (pixels in memory, no GL), and ".ttf" files as Font assets.
void RegisterRenderAssets(Resources& resources);

}  // namespace engine
