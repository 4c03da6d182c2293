/*
 * Turns atlas JSON into an spAtlas whose regions carry pixel rectangles, texture coordinates and a
 * pointer to their page. spAtlas_createFromFile loads the text and hands it to spAtlas_create,
 * which checks the page list, reserves room for the regions and then fills both lists. The texture
 * hooks and the last error text are shared by the whole process, so hooks have to be set before
 * the atlas that needs them is created. A failed create returns null and leaves its reason in
 * spAtlas_lastError.
 */
#include <cstring>
#include <filesystem>

#include "platform/spine/json_util.h"
#include "platform/spine/spine.h"
#include "platform/win32/bounded_parse.h"
#include "platform/win32/files.h"

namespace spine::detail {

std::optional<std::string> readWholeFile(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (!win32::readFile(path, bytes, win32::kMaxDataFileBytes)) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace spine::detail

namespace {

spAtlasPageCreateTexture createHook = nullptr;
spAtlasPageDisposeTexture disposeHook = nullptr;
std::string lastError;

// The message is taken by value, so text built from a page name is complete before the atlas
// holding that page is deleted. A null atlas is accepted, as spAtlas_dispose ignores it.
spAtlas* fail(spAtlas* atlas, std::string message) {
  lastError = std::move(message);
  spAtlas_dispose(atlas);
  return nullptr;
}

}  // namespace

void spAtlas_setTextureHooks(spAtlasPageCreateTexture create, spAtlasPageDisposeTexture dispose) {
  createHook = create;
  disposeHook = dispose;
}

const std::string& spAtlas_lastError() { return lastError; }

spAtlas* spAtlas_create(const char* data, int length, const char* dir) {
  using spine::detail::boolOr;
  using spine::detail::intOr;
  using spine::detail::numberOr;
  using spine::detail::stringOr;
  lastError.clear();
  if (!data || length < 0) return fail(nullptr, "atlas has no text");
  rapidjson::Document doc;
  const win32::BoundedParse parsed =
      win32::parseBoundedJson(doc, std::string_view(data, static_cast<std::size_t>(length)));
  if (parsed == win32::BoundedParse::TooDeep)
    return fail(nullptr, "atlas nests deeper than " + std::to_string(win32::kMaxNesting) + " levels");
  if (parsed != win32::BoundedParse::Parsed || !doc.IsObject())
    return fail(nullptr, "atlas is not a JSON object");
  const rapidjson::Value& root = doc;  // const iterators compare unambiguously
  auto pages = root.FindMember("pages");
  if (pages == root.MemberEnd() || !pages->value.IsArray())
    return fail(nullptr, "atlas has no \"pages\" list");

  auto* atlas = new spAtlas;
  // Regions are counted first so that the region list never moves once pages refer to it.
  size_t regionCount = 0;
  for (const auto& page : pages->value.GetArray()) {
    // This check also covers the second pass, which looks up members on each page without testing
    // again that it is an object.
    if (!page.IsObject()) return fail(atlas, "atlas page is not an object");
    auto regions = page.FindMember("regions");
    if (regions != page.MemberEnd() && regions->value.IsArray()) regionCount += regions->value.Size();
  }
  atlas->regions.reserve(regionCount);

  std::string folder = dir ? dir : "";
  for (const auto& pageValue : pages->value.GetArray()) {
    auto page = std::make_unique<spAtlasPage>();
    page->name = stringOr(pageValue, "file", "");
    if (page->name.empty()) return fail(atlas, "atlas page has no \"file\"");
    page->width = intOr(pageValue, "width", 0);
    page->height = intOr(pageValue, "height", 0);
    spAtlasPage* p = page.get();
    // The atlas owns the page before the create hook runs, so a failure further on still reaches
    // the dispose hook for its texture.
    atlas->pages.push_back(std::move(page));
    // Without the test for an empty folder, a bare "man.png" would become "/man.png", a path from
    // the root.
    std::string path = folder.empty() ? p->name : folder + "/" + p->name;
    if (createHook) createHook(p, path.c_str());

    auto regions = pageValue.FindMember("regions");
    if (regions == pageValue.MemberEnd() || !regions->value.IsArray()) continue;
    // Read after the create hook, so a size the hook writes into the page is the one used here. A
    // size of zero or less divides by 1, which leaves the coordinates in pixels.
    const float w = p->width > 0 ? static_cast<float>(p->width) : 1.0f;
    const float h = p->height > 0 ? static_cast<float>(p->height) : 1.0f;
    for (const auto& regionValue : regions->value.GetArray()) {
      if (!regionValue.IsObject()) return fail(atlas, "atlas region is not an object");
      spAtlasRegion region;
      region.name = stringOr(regionValue, "name", "");
      if (region.name.empty()) return fail(atlas, "atlas region has no \"name\" on page " + p->name);
      region.page = p;
      region.x = intOr(regionValue, "x", 0);
      region.y = intOr(regionValue, "y", 0);
      region.width = intOr(regionValue, "width", 0);
      region.height = intOr(regionValue, "height", 0);
      region.rotate = boolOr(regionValue, "rotate", false);
      // A rotated region lies on its side, so its width and height swap on the page. On a 100 by
      // 100 page, x 20, y 40, width 30, height 10 with rotate gives u 0.2 to 0.3 and v 0.4 to 0.7.
      const int pageW = region.rotate ? region.height : region.width;
      const int pageH = region.rotate ? region.width : region.height;
      region.u = region.x / w;
      region.v = region.y / h;
      region.u2 = (region.x + pageW) / w;
      region.v2 = (region.y + pageH) / h;
      atlas->regions.push_back(std::move(region));
    }
  }
  return atlas;
}

spAtlas* spAtlas_createFromFile(const char* path) {
  auto text = spine::detail::readWholeFile(path);
  if (!text) {
    lastError = std::string("Unable to read atlas file: ") + path;
    return nullptr;
  }
  std::string dir = std::filesystem::path(path).parent_path().generic_string();
  return spAtlas_create(text->data(), static_cast<int>(text->size()), dir.c_str());
}

void spAtlas_dispose(spAtlas* atlas) {
  if (!atlas) return;
  if (disposeHook)
    for (auto& page : atlas->pages)
      if (page->rendererObject) disposeHook(page.get());
  delete atlas;
}

// The first region of that name wins, and the pointer is good until the atlas is disposed.
spAtlasRegion* spAtlas_findRegion(const spAtlas* atlas, const char* name) {
  if (!atlas || !name) return nullptr;
  for (const auto& region : atlas->regions)
    if (region.name == name) return const_cast<spAtlasRegion*>(&region);
  return nullptr;
}
