/*
 * Registers the render components with the type registry, and with the resource store the loaders
 * that turn files into textures, images and fonts. A loader reports failure by returning null.
 */
#include "platform/render/RenderRegistration.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GlHandle.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace engine {

void RegisterRenderComponents(TypeRegistry& types) {
  types.Register<Camera>();
  types.Register<Light>();
  types.Register<MeshRenderer>();
}

void RegisterRenderAssets(Resources& resources) {
  // Shared by two loaders: the asset type asked for, not the extension, decides whether a picture
  // becomes a Texture or an Image.
  const std::vector<std::string> pictures = {".png", ".jpg", ".jpeg"};
  resources.RegisterLoader<Texture>(pictures, [](const AssetFile& file) -> std::shared_ptr<Texture> {
    // Checked first so that a headless run does not decode the picture only to throw it away.
    if (!GlHandle::HasCurrentContext()) {
      LogWarning("Texture: cannot load '" + file.path + "' without a GL context");
      return nullptr;
    }
    return Texture::FromFile(file.file.string());
  });
  resources.RegisterLoader<Image>(pictures, [](const AssetFile& file) -> std::shared_ptr<Image> {
    auto image = Image::Load(file.file.string());
    // The loaded image is moved into shared ownership, so its pixels need not be copied; a failed
    // load passes on as null.
    return image ? std::make_shared<Image>(std::move(*image)) : nullptr;
  });
  resources.RegisterLoader<Font>({".ttf"}, [](const AssetFile& file) -> std::shared_ptr<Font> {
    return Font::Load(file.file.string());
  });
}

}  // namespace engine
