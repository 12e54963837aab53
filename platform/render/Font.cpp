/*
 * Turns styled text into pixels: the text is parsed into spans, cut into tokens that each use one
 * face, packed into lines and composed onto one RGBA surface. Measure stops after the layout,
 * RenderImage copies the surface into CPU memory, and Render uploads it as a texture and keeps the
 * result in a least-recently-used cache. Faces are opened on first use for a size, weight and font
 * file and are kept in the font's state. A layout borrows those faces, so it must not outlive the
 * state that built it.
 */
#include "platform/render/Font.h"

#include "platform/core/Log.h"
#include "platform/render/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/common.hpp>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxSize = 1024;

// SDL_ttf counts its initialisations, so each font holds one.
class TtfLibrary {
 public:
  TtfLibrary() : _ok(TTF_Init() == 0) {}
  ~TtfLibrary() {
    // TTF_Quit must balance a successful TTF_Init only; an extra call would take away the count
    // another font holds.
    if (_ok) TTF_Quit();
  }
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool Ok() const { return _ok; }

 private:
  bool _ok;
};

struct FaceCloser {
  void operator()(TTF_Font* face) const { TTF_CloseFont(face); }
};
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using FacePtr = std::unique_ptr<TTF_Font, FaceCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A stretch of text in one span and one face, drawn with a single SDL_ttf call. `x` is measured
// from the left edge of the line, before alignment; `span` and `face` are borrowed.
struct Run {
  std::string text;
  const TextSpan* span = nullptr;
  TTF_Font* face = nullptr;
  int x = 0;
  int width = 0;
};

// `descent` follows SDL_ttf's sign, negative below the baseline, so the height of a line is ascent
// - descent.
struct Line {
  std::vector<Run> runs;
  int width = 0;
  int top = 0;
  int ascent = 0;
  int descent = 0;
  int skip = 0;
  bool wrapped = false;  // started by word wrapping, so leading spaces are dropped
};

// Moving a Layout keeps the span pointers good, because a moved vector hands over its buffer; the
// runs of a copy would still point into the original's spans.
struct Layout {
  std::vector<TextSpan> spans;  // runs point into these: filled once, never resized afterwards
  std::vector<Line> lines;
  glm::ivec2 size{0};
};

// Text that SDL_ttf fails to measure counts as 0 wide, so the layout carries on without it.
int Width(TTF_Font* face, const std::string& text) {
  int width = 0;
  int height = 0;
  if (text.empty() || TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool HasInk(const Line& line) {
  return std::any_of(line.runs.begin(), line.runs.end(), [](const Run& run) { return !IsBlank(run.text); });
}

// Measures each run whole instead of adding up token widths, since kerning can make joined text
// differ in width from its pieces.
void Remeasure(Line& line) {
  line.width = 0;
  for (Run& run : line.runs) {
    run.x = line.width;
    run.width = Width(run.face, run.text);
    line.width += run.width;
  }
}

// Extends the last run when span and face match, else opens a new one. Spans are compared by
// address, so two spans of equal style still get separate runs.
void Append(Line& line, const TextSpan& span, TTF_Font* face, std::string_view token) {
  if (line.runs.empty() || line.runs.back().span != &span || line.runs.back().face != face)
    line.runs.push_back({{}, &span, face});
  line.runs.back().text.append(token);
  line.ascent = std::max(line.ascent, TTF_FontAscent(face));
  line.descent = std::min(line.descent, TTF_FontDescent(face));
  line.skip = std::max(line.skip, TTF_FontLineSkip(face));
  Remeasure(line);
}

void TrimTrailingSpaces(Line& line) {
  while (!line.runs.empty()) {
    std::string& text = line.runs.back().text;
    // For a run of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased. The run is then dropped and the loop goes on to the one before it.
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) break;
    line.runs.pop_back();
  }
  Remeasure(line);
}

// Decodes the UTF-8 character at `i` and moves past it; malformed bytes read as U+FFFD, one at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  const int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
  // Catches a byte that cannot start a character and a sequence cut off by the end of the text, so
  // the loop below stays inside the view.
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
  // and 4. The bytes E2 82 AC build up as 0x2, 0x82 and 0x20AC.
  char32_t code = length == 1 ? byte : byte & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      // Steps over the lead byte alone, because the byte that broke the sequence may itself start
      // a good character.
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return code;
}

// Scripts written without spaces between words (CJK ideographs, kana, Hangul, their punctuation): a
// line may break after any of their characters.
bool BreaksAnywhere(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
         (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF);
}

// Adds one token to the last line, starting a new line first when it would not fit. Tokens are not
// split: one wider than `wrapWidth` gets a line of its own and sticks out.
void AddToken(Layout& layout, const TextSpan& span, TTF_Font* face, std::string_view token, int wrapWidth) {
  if (token == "\n") {
    layout.lines.emplace_back();
    return;
  }
  const bool blank = token.front() == ' ';
  Line* line = &layout.lines.back();
  if (!blank && wrapWidth > 0 && HasInk(*line) && line->width + Width(face, std::string(token)) > wrapWidth) {
    TrimTrailingSpaces(*line);
    // emplace_back may move the lines in memory, so the old pointer must not be used after it.
    line = &layout.lines.emplace_back();
    line->wrapped = true;
  }
  if (blank && line->wrapped && line->runs.empty()) return;
  Append(*line, span, face, token);
}

// Places the lines below each other; empty lines take the height of the base font.
void StackLines(Layout& layout, TTF_Font* baseFace) {
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    Line& line = layout.lines[i];
    if (line.runs.empty() && baseFace) {
      line.ascent = TTF_FontAscent(baseFace);
      line.descent = TTF_FontDescent(baseFace);
      line.skip = TTF_FontLineSkip(baseFace);
    }
    line.top = layout.size.y;
    const bool last = i + 1 == layout.lines.size();
    // The last line adds its own height instead of the line skip, which leaves no gap below the
    // text. Two lines with ascent 30, descent -8 and skip 40 come to 40 + 38 = 78 pixels.
    layout.size.y += last ? line.ascent - line.descent : line.skip;
    layout.size.x = std::max(layout.size.x, line.width);
  }
}

// Clamps before scaling, as a value outside 0..1 would not fit a byte; 0.5 becomes 127.5 and
// rounds to 128.
glm::u8vec4 ToBytes(const glm::vec4& colour) {
  return glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

struct Font::State {
  TtfLibrary library;              // first member: outlives every face
  std::vector<std::string> paths;  // the font, then its fallbacks in order
  std::map<int, FacePtr> faces;    // keyed by (size × 2 + bold) × kMaxFaces + index in paths
  std::size_t capacity = 256;
  std::list<std::pair<std::string, TextImage>> recent;  // most recently used first
  // Holds iterators into `recent`; a std::list keeps them valid through splices and the removal of
  // other entries.
  std::unordered_map<std::string, std::list<std::pair<std::string, TextImage>>::iterator> index;

  static constexpr int kMaxFaces = 8;

  // Opens the face on first request and returns the stored one afterwards. A failed open leaves
  // the entry null, so the next call tries again and callers have to handle null.
  TTF_Font* Face(int size, bool bold, std::size_t index = 0) {
    size = std::clamp(size, 1, kMaxSize);
    // Size 32 in bold from the second file gives (64 + 1) × 8 + 1 = 521. `index` must stay below
    // kMaxFaces, or keys would run into those of the next weight or size; AddFallback enforces
    // that limit.
    FacePtr& face = faces[(size * 2 + (bold ? 1 : 0)) * kMaxFaces + static_cast<int>(index)];
    if (!face) {
      const std::string& path = paths[index];
      face.reset(TTF_OpenFont(path.c_str(), size));
      if (!face)
        LogError("Font: cannot open '" + path + "' at size " + std::to_string(size) + ": " + TTF_GetError());
      // The style stays set on the face, so bold and regular text of one size need separate faces.
      if (face && bold) TTF_SetFontStyle(face.get(), TTF_STYLE_BOLD);
    }
    return face.get();
  }

  // The first of the font and its fallbacks that has a glyph for `code`; the font itself when none has.
  TTF_Font* FaceFor(char32_t code, int size, bool bold) {
    TTF_Font* primary = Face(size, bold);
    // ASCII goes to the font itself without a glyph check, and without fallbacks there is nothing
    // to choose from.
    if (code < 0x80 || paths.size() == 1) return primary;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      TTF_Font* face = i == 0 ? primary : Face(size, bold, i);
      if (face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(code))) return face;
    }
    return primary;
  }

  // Splits a span into tokens set in one face each: newlines, runs of spaces, single characters of the
  // scripts that break anywhere, and runs of other characters in one face.
  template <typename Token>
  void ForEachFaceToken(std::string_view text, int size, bool bold, Token token) {
    std::size_t start = 0;
    TTF_Font* runFace = nullptr;
    auto flush = [&](std::size_t end) {
      // Empty ranges produce no token, which AddToken relies on when it looks at the first
      // character.
      if (end > start && runFace) token(runFace, text.substr(start, end - start));
      start = end;
    };
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t at = i;
      const char32_t code = NextCodepoint(text, i);
      // The pending word ends before the separator. Each newline is a token by itself, so two in a
      // row make an empty line, while adjacent spaces form one token: "ab  c" gives "ab", the two
      // spaces and "c".
      if (code == '\n' || code == ' ') {
        flush(at);
        runFace = Face(size, bold);
        std::size_t end = i;
        if (code == ' ')
          while (end < text.size() && text[end] == ' ') ++end;
        i = end;
        flush(end);
        runFace = nullptr;
        continue;
      }
      TTF_Font* face = FaceFor(code, size, bold);
      if (BreaksAnywhere(code)) {
        // Ends the pending word, then sends this character out as its own token so that AddToken
        // can wrap on either side of it.
        flush(at);
        runFace = face;
        flush(i);
        runFace = nullptr;
        continue;
      }
      if (face != runFace) {
        flush(at);
        runFace = face;
      }
    }
    flush(text.size());
  }

  Layout BuildLayout(std::string_view text, const TextStyle& style);
  SurfacePtr Compose(const Layout& layout, TextAlign align);
};

Layout Font::State::BuildLayout(std::string_view text, const TextStyle& style) {
  Layout layout;
  // The size is clamped here as well as in Face, so the base span carries the size it is really
  // drawn at.
  const TextSpan base{{}, ToBytes(style.colour), style.bold, std::clamp(style.size, 1, kMaxSize)};
  if (style.richText) {
    layout.spans = ParseRichText(text, base);
  } else {
    layout.spans.push_back(base);
    layout.spans.back().text = text;
  }
  // AddToken works on lines.back(), so one line must exist from the start. Empty text therefore
  // measures 0 wide and one base line high.
  layout.lines.emplace_back();
  for (const TextSpan& span : layout.spans) {
    // When the font itself cannot be opened at this size, the whole span is left out.
    if (!Face(span.size, span.bold)) continue;
    ForEachFaceToken(span.text, span.size, span.bold, [&](TTF_Font* face, std::string_view token) {
      AddToken(layout, span, face, token, style.wrapWidth);
    });
  }
  StackLines(layout, Face(base.size, base.bold));
  return layout;
}

SurfacePtr Font::State::Compose(const Layout& layout, TextAlign align) {
  // Nothing to draw is not an error: callers get null without a log line.
  if (layout.size.x <= 0 || layout.size.y <= 0) return nullptr;
  SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, layout.size.x, layout.size.y, 32, SDL_PIXELFORMAT_RGBA32));
  if (!canvas) {
    LogError(std::string("Font: cannot allocate a text surface: ") + SDL_GetError());
    return nullptr;
  }
  for (const Line& line : layout.lines) {
    const int slack = layout.size.x - line.width;
    // On a canvas 200 wide, a line of 150 has a slack of 50 and starts at 25 when centred, at 50
    // when right-aligned.
    const int offset = align == TextAlign::Center ? slack / 2 : align == TextAlign::Right ? slack : 0;
    for (const Run& run : line.runs) {
      // The width of the spaces is already part of the next run's x.
      if (IsBlank(run.text)) continue;
      const glm::u8vec4 c = run.span->colour;
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(run.face, run.text.c_str(), SDL_Color{c.r, c.g, c.b, c.a}));
      if (!glyphs) {
        LogWarning(std::string("Font: cannot render text: ") + TTF_GetError());
        continue;
      }
      // Copy rather than blend: blending onto the transparent canvas would darken the glyph edges.
      SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
      // Puts all runs of a line on one baseline: a face with ascent 20 in a line with ascent 30
      // starts 10 pixels lower. The blit reads just the position from the target rectangle.
      SDL_Rect where{offset + run.x, line.top + line.ascent - TTF_FontAscent(run.face), 0, 0};
      SDL_BlitSurface(glyphs.get(), nullptr, canvas.get(), &where);
    }
  }
  return canvas;
}

Font::Font(std::unique_ptr<State> state) : _state(std::move(state)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::size_t cacheCapacity) {
  auto state = std::make_unique<State>();
  if (!state->library.Ok()) {
    LogError(std::string("Font: SDL_ttf init failed: ") + TTF_GetError());
    return nullptr;
  }
  state->paths = {path};
  // Keeps room for at least one entry, so the text just rendered survives the eviction in Render.
  state->capacity = std::max<std::size_t>(cacheCapacity, 1);
  // Opening one face now shows whether the path is a usable font; Face has already logged a
  // failure.
  if (!state->Face(32, false)) return nullptr;
  // The constructor is private, which puts it out of reach of std::make_unique.
  return std::unique_ptr<Font>(new Font(std::move(state)));
}

std::unique_ptr<Font> Font::LoadDefault(std::size_t cacheCapacity) {
  std::unique_ptr<Font> font = Load(DefaultPath(), cacheCapacity);
  // A fallback that cannot be added is skipped, and the font is still returned.
  if (font)
    for (const std::string& fallback : DefaultFallbackPaths()) font->AddFallback(fallback);
  return font;
}

bool Font::AddFallback(const std::string& path) {
  // The limit counts the font itself, so kMaxFaces of 8 leaves room for seven fallbacks.
  if (_state->paths.size() >= static_cast<std::size_t>(State::kMaxFaces)) {
    LogWarning("Font: too many fallbacks, '" + path + "' is left out");
    return false;
  }
  // Opened just to test the file and closed on return; Face opens it again at the sizes the text
  // needs.
  FacePtr probe(TTF_OpenFont(path.c_str(), 16));
  if (!probe) {
    LogWarning("Font: fallback '" + path + "' cannot be opened: " + TTF_GetError());
    return false;
  }
  _state->paths.push_back(path);
  // Cached texts may show missing glyphs that the new fallback has, so they must be rendered
  // again.
  ClearCache();
  return true;
}

std::vector<std::string> Font::DefaultFallbackPaths() {
  // Chinese, Japanese and Korean, which DejaVu Sans lacks (WenQuanYi Micro Hei, Apache 2.0).
  const std::string shipped = std::string(CLADEWORKS_CONTENT_DIR) + "/fonts/wqy-microhei.ttc";
  // The overload with an error code reports a failed lookup as false instead of throwing.
  std::error_code error;
  if (std::filesystem::exists(shipped, error)) return {shipped};
  const std::string system = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::exists(system, error)) return {system};
  return {};
}

std::string Font::DefaultPath() {
  const std::string shipped = std::string(CLADEWORKS_CONTENT_DIR) + "/fonts/DejaVuSans.ttf";
  std::error_code error;
  if (std::filesystem::exists(shipped, error)) return shipped;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

glm::ivec2 Font::Measure(std::string_view text, const TextStyle& style) {
  return _state->BuildLayout(text, style).size;
}

int Font::LineHeight(int size) {
  TTF_Font* face = _state->Face(size, false);
  return face ? TTF_FontLineSkip(face) : 0;
}

std::optional<Image> Font::RenderImage(std::string_view text, const TextStyle& style) {
  const SurfacePtr surface = _state->Compose(_state->BuildLayout(text, style), style.align);
  if (!surface) return std::nullopt;
  Image image(surface->w, surface->h);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
  for (int y = 0; y < surface->h; ++y) {
    // Copied row by row because the surface's pitch may be larger than its visible row, while
    // Image has no padding.
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch, rowBytes,
                image.Pixels().begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
  }
  return image;
}

namespace {

// Covers each field of TextStyle; a new field that changes the result must be added here, or
// Render would return a text drawn with another value. The text comes last, so its content cannot
// be mistaken for style values. Colours that round to the same bytes share an entry.
std::string CacheKey(std::string_view text, const TextStyle& style) {
  const glm::u8vec4 c = ToBytes(style.colour);
  std::string key = std::to_string(style.size) + ' ' + std::to_string(c.r) + ' ' + std::to_string(c.g) + ' ' +
                    std::to_string(c.b) + ' ' + std::to_string(c.a) + ' ' + std::to_string(style.wrapWidth) +
                    ' ' + std::to_string(static_cast<int>(style.align)) + (style.bold ? 'b' : '-') +
                    (style.richText ? 'r' : '-') + '\x1f';
  key.append(text);
  return key;
}

}  // namespace

TextImage Font::Render(std::string_view text, const TextStyle& style) {
  std::string key = CacheKey(text, style);
  if (const auto hit = _state->index.find(key); hit != _state->index.end()) {
    // Moves the entry to the front without copying it, so the stored iterator still points to it.
    _state->recent.splice(_state->recent.begin(), _state->recent, hit->second);
    return hit->second->second;
  }
  const Layout layout = _state->BuildLayout(text, style);
  // The size is kept even when there is no texture, and such results are cached too.
  TextImage image{nullptr, layout.size};
  if (const SurfacePtr surface = _state->Compose(layout, style.align)) {
    image.texture = Texture::FromPixels(surface->w, surface->h,
                                        static_cast<const std::uint8_t*>(surface->pixels), surface->pitch);
  }
  // The key is stored in the list as well, so that eviction can find the matching index entry. It
  // is copied here before the next line moves it away.
  _state->recent.emplace_front(key, image);
  _state->index.emplace(std::move(key), _state->recent.begin());
  if (_state->recent.size() > _state->capacity) {
    // The index entry goes first, because its key is read from the list entry about to be removed.
    // Callers holding the evicted texture keep it alive through their shared pointer.
    _state->index.erase(_state->recent.back().first);
    _state->recent.pop_back();
  }
  return image;
}

std::size_t Font::CachedCount() const {
  return _state->recent.size();
}

void Font::ClearCache() {
  _state->index.clear();
  _state->recent.clear();
}

}  // namespace engine
