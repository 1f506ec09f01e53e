/*
 * Loads pictures into textures, derives blurred and grey versions and draws them through the graph
 * server's sprite. An aImage is a handle on a reference-counted ImageValue, which holds one record
 * for each kind of texture; copies share the value, but each handle selects its own effect. The
 * values are kept in one list, so their textures can be released and reloaded around a device
 * reset. A picture either owns its texture or occupies a cell of a shared atlas page, and its
 * texels are reached through the cell's offset. Effects are built from the normal texture, which
 * must be loaded first.
 */
#include "orvex/gfx/a_image.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "orvex/file/a_file.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imageatlas.h"
#include "orvex/gfx/a_imagedecoder.h"
#include "orvex/gfx/a_jng.h"
#include "platform/p_macutils.h"

namespace {

const char* errorText(HRESULT hr) { return platform::DXGetErrorString8(long(hr)); }

// Effect textures larger than GL's rectangle limit can't be made.
const uint32_t kMaxSide = 16384;

IDirect3DDevice8* device() {
  aGraphServer* gs = aGraphServer::GetInstance();
  return gs ? gs->getDevice() : nullptr;
}

// On failure the result is a negative code and a null texture, so callers may test either one.
HRESULT createTexture(uint32_t w, uint32_t h, D3DFORMAT format, IDirect3DTexture8** out) {
  *out = nullptr;
  if (w > kMaxSide || h > kMaxSide) return -1;
  HRESULT hr = D3DXCreateTexture(device(), w, h, 1, 0, format, D3DPOOL_MANAGED, out);
  if (hr < 0) *out = nullptr;
  return hr;
}

// Drops a record's hold on its texture and leaves the record usable. A picture in a page doesn't
// own the texture it points to, so it gives up its share of the page instead of releasing the
// texture. The offset returns to 0, as a texture of its own needs.
void releaseTexture(aImage::ImageTexture* rec) {
  if (!rec) return;
  // A page's texture goes with the page's last picture.
  if (rec->page)
    rec->page.reset();
  else if (rec->texture)
    rec->texture->Release();
  rec->texture = nullptr;
  rec->x = rec->y = 0;
}

// The picture's rectangle in its texture.
tagRECT cellRect(const aImage::ImageTexture& rec, const tagRECT& r) {
  // A texture of its own has offset 0 and the rectangle passes unchanged. For a cell at (64, 32),
  // the rectangle 0, 0, 16, 16 becomes 64, 32, 80, 48.
  return tagRECT{r.left + rec.x, r.top + rec.y, r.right + rec.x, r.bottom + rec.y};
}

// A texture of the header's size holding the decoded file, sent to GL once.
HRESULT decodeTexture(const uint8_t* data, uint32_t size, const aImageHeader& header, D3DFORMAT format,
                      IDirect3DTexture8** out) {
  HRESULT hr = createTexture(header.width, header.height, format, out);
  if (hr < 0) return hr;
  IDirect3DTexture8* tex = *out;
  // A JNG stream may leave texels unwritten: they read as transparent black, as a new
  // texture is.
  if (!image_decode(data, size, header, tex->m_pData, header.width * 4)) {
    // The caller gets no half-decoded picture: the texture is released and the pointer cleared.
    tex->Release();
    *out = nullptr;
    return -1;
  }
  device()->UpdateTexture(nullptr, tex);
  return D3D_OK;
}

// The four channels of a packed pixel, in the order alpha, red, green, blue.
struct Channels {
  int v[4];
};
// 0x80FF4020 gives 128, 255, 64, 32.
Channels channels(uint32_t p) { return {{int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}}; }

// The stack blur of the value's current buffer (W x H pixels, rows W apart), all four
// channels alike; linear in W x H whatever the radius.
void stackBlur(aImage::ImageValue& v, int W, int H, int r) {
  // Averages each pixel with r neighbours on both sides, first along rows into work, then down
  // columns back into the buffer. Weights rise to r + 1 at the centre and fall again; their sum is
  // divsum, (r + 1) squared. For r = 2 they are 1, 2, 3, 2, 1, together 9.
  const int wm = W - 1, hm = H - 1, wh = W * H;
  const int div = 2 * r + 1, r1 = r + 1, divsum = r1 * r1;
  // A table in place of divisions. A weighted sum is at most 255 * divsum, which lies below the
  // table's 256 * divsum entries.
  std::vector<int> dv(size_t(256) * size_t(divsum));
  for (size_t i = 0; i < dv.size(); ++i) dv[i] = int(i / size_t(divsum));
  std::vector<int> work[4];
  for (auto& w : work) w.assign(size_t(wh), 0);
  std::vector<int> vmin(size_t(std::max(W, H)));
  std::vector<Channels> stack(static_cast<size_t>(div));

  int yi = 0;
  for (int y = 0; y < H; ++y) {
    // S is the weighted sum. OUT is the plain sum of the entries up to and including the centre,
    // and IN that of the entries after it; these two let S move on a pixel without summing the
    // window again.
    int S[4] = {0, 0, 0, 0}, IN[4] = {0, 0, 0, 0}, OUT[4] = {0, 0, 0, 0};
    const int row = y * W;
    for (int i = -r; i <= r; ++i) {
      Channels& e = stack[size_t(i + r)];
      // Positions outside the row repeat its first or last pixel.
      e = channels(v.getColor(row + std::min(wm, std::max(i, 0))));
      int weight = r1 - std::abs(i);
      for (int c = 0; c < 4; ++c) {
        S[c] += e.v[c] * weight;
        (i > 0 ? IN : OUT)[c] += e.v[c];
      }
    }
    int sp = r;
    for (int x = 0; x < W; ++x) {
      for (int c = 0; c < 4; ++c) work[c][size_t(yi)] = dv[size_t(S[c])];
      // The stack is a ring with its centre at sp, so this is the oldest entry, r places back:
      // with r = 2, div = 5 and sp = 2 it is slot 0. The slot is reused for the pixel that enters.
      Channels& e = stack[size_t((sp - r + div) % div)];
      for (int c = 0; c < 4; ++c) {
        // Subtracting OUT lowers the weight of the centre and everything before it by one, which
        // drops the oldest entry from S. Adding IN below raises the rest by one and brings in the
        // new pixel with weight 1.
        S[c] -= OUT[c];
        OUT[c] -= e.v[c];
      }
      // The entering column is the same for every row, so it is worked out on the first row only.
      if (y == 0) vmin[size_t(x)] = std::min(x + r + 1, wm);
      e = channels(v.getColor(row + vmin[size_t(x)]));
      for (int c = 0; c < 4; ++c) {
        IN[c] += e.v[c];
        S[c] += IN[c];
      }
      sp = (sp + 1) % div;
      const Channels& next = stack[size_t(sp)];
      for (int c = 0; c < 4; ++c) {
        // The new centre moves from the entering half to the leaving half, ready for the next
        // step.
        OUT[c] += next.v[c];
        IN[c] -= next.v[c];
      }
      ++yi;
    }
  }

  // The same sliding window down each column. It reads the row results in work, not the buffer, so
  // writing the buffer as it goes can't disturb later sums.
  for (int x = 0; x < W; ++x) {
    int S[4] = {0, 0, 0, 0}, IN[4] = {0, 0, 0, 0}, OUT[4] = {0, 0, 0, 0};
    // Starts r rows above the top. Negative offsets are read as row 0, and below, the offset stops
    // growing at the last row, so the edges repeat here too.
    int yp = -r * W;
    for (int i = -r; i <= r; ++i) {
      size_t k = size_t(std::max(0, yp) + x);
      Channels& e = stack[size_t(i + r)];
      for (int c = 0; c < 4; ++c) e.v[c] = work[c][k];
      int weight = r1 - std::abs(i);
      for (int c = 0; c < 4; ++c) {
        S[c] += e.v[c] * weight;
        (i > 0 ? IN : OUT)[c] += e.v[c];
      }
      if (i < hm) yp += W;
    }
    yi = x;
    int sp = r;
    for (int y = 0; y < H; ++y) {
      v.setColor(yi, dv[size_t(S[0])], dv[size_t(S[1])], dv[size_t(S[2])], dv[size_t(S[3])]);
      Channels& e = stack[size_t((sp - r + div) % div)];
      for (int c = 0; c < 4; ++c) {
        S[c] -= OUT[c];
        OUT[c] -= e.v[c];
      }
      // vmin is reused, now holding the entering row's offset in pixels instead of a column.
      if (x == 0) vmin[size_t(y)] = std::min(y + r1, hm) * W;
      size_t p = size_t(x + vmin[size_t(y)]);
      for (int c = 0; c < 4; ++c) {
        e.v[c] = work[c][p];
        IN[c] += e.v[c];
        S[c] += IN[c];
      }
      sp = (sp + 1) % div;
      const Channels& next = stack[size_t(sp)];
      for (int c = 0; c < 4; ++c) {
        OUT[c] += next.v[c];
        IN[c] -= next.v[c];
      }
      yi += W;
    }
  }
}

}  // namespace

// ---- the shared value -------------------------------------------------------------------

std::list<aImage::ImageValue*>& aImage::loadedTextures() {
  // Built on first use, so an image constructed before main() still finds the list ready.
  static std::list<ImageValue*> a_loaded_textures;
  return a_loaded_textures;
}

void aImage::releaseAllTextures() {
  // A partial release keeps the records themselves, so the curTexture pointers held by handles
  // remain valid until the reload.
  for (ImageValue* v : loadedTextures()) v->release(false);
}

void aImage::reloadAllTextures() {
  for (ImageValue* v : loadedTextures()) v->load();
}

aImage::ImageValue::ImageValue() {
  init();
  loadedTextures().push_back(this);
}

aImage::ImageValue::ImageValue(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf)
    : low_format(lf), high_format(hf), name(fileName) {
  // The records must exist before load(), which writes into them.
  init();
  loadedTextures().push_back(this);
  load();
}

aImage::ImageValue::~ImageValue() {
  release(true);
  auto& list = loadedTextures();
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) list.erase(it);
}

void aImage::ImageValue::init() {
  for (auto& rec : iTexture) rec = new ImageTexture();
  for (auto& e : effectUsed) e = nullptr;
  // Starts at 1 for the handle that makes the value; attach() doesn't count.
  refCount = 1;
}

D3DFORMAT aImage::ImageValue::chosenFormat() const {
  aGraphServer* gs = aGraphServer::GetInstance();
  return gs && gs->highQuality ? high_format : low_format;
}

// Makes the normal texture from the file, or a blank one for a nameless image, then rebuilds the
// effects already in use. A failed load leaves no texture and zero sizes.
void aImage::ImageValue::load() {
  // A nameless image has no file to be read from again, so once made it is never replaced by a
  // blank one here.
  if (name.empty() && onceCreated) return;
  aApplication* app = aApplication::GetInstance();
  if (!app) {
    writeLog("aImage. Error, aApplication object not created!");
    return;
  }
  if (!aGraphServer::GetInstance()) {
    writeLog("aImage. Error, aGraphServer object not created!");
    return;
  }
  D3DXIMAGE_INFO info;
  std::memset(&info, 0, sizeof(info));
  D3DSURFACE_DESC desc;
  std::memset(&desc, 0, sizeof(desc));
  ImageTexture* normal = iTexture[tNormal];
  // A second load replaces the texture instead of leaking it.
  releaseTexture(normal);

  HRESULT hr;
  if (name.empty()) {
    hr = createTexture(uint32_t(t_width), uint32_t(t_height), D3DFMT_A8R8G8B8, &normal->texture);
    if (hr >= 0) {
      info.Width = uint32_t(t_width);
      info.Height = uint32_t(t_height);
      onceCreated = true;
    }
  } else {
    aFile file(name);
    // Three ways in: a JNG signature goes to createFromMNG(), a kind the header reader recognises
    // is decoded here, and anything else is left to D3DX.
    const aImageHeader header = image_readHeader(file.data(), file.getSize());
    if (jng_isSignature(file.data(), file.getSize())) {
      hr = createFromMNG(file.data(), file.getSize(), &info);
    } else if (header.kind != IMAGE_OTHER) {
      hr = decodeTexture(file.data(), file.getSize(), header, chosenFormat(), &normal->texture);
      info.Width = header.width;
      info.Height = header.height;
    } else {
      IDirect3DTexture8* tex = nullptr;
      hr = D3DXCreateTextureFromFileInMemoryEx(device(), file.data(), file.getSize(), 0, 0, 1, 0, chosenFormat(),
                                               D3DPOOL_MANAGED, 0, 0, 0, &info, nullptr, &tex);
      if (hr >= 0) normal->texture = tex;
    }
  }

  if (hr < 0) {
    a_log("Texture \"%s\" load failed (%s)", name.c_str(), errorText(hr));
    std::memset(&info, 0, sizeof(info));
  } else if (normal->texture) {
    // The surface may be larger than the picture, so its size is kept separately; textureCoord()
    // divides by it.
    HRESULT d = normal->texture->GetLevelDesc(0, &desc);
    if (d < 0) a_log("Get texture \"%s\" surface failed (%s)", name.c_str(), errorText(d));
  }
  normal->width = (unsigned short)info.Width;
  normal->height = (unsigned short)info.Height;
  normal->surf_w = (unsigned short)desc.Width;
  normal->surf_h = (unsigned short)desc.Height;

  if (!normal->texture) return;
  for (IMAGEEFFECTS e : vEffect) {
    // Blur and bloom share one parameter slot and one blurred texture, so whichever of them was
    // requested first stands in vEffect for both.
    if ((e == BLUR || e == BLOOM) && effectUsed[BLOOM]) {
      auto* bp = static_cast<BloomParam*>(effectUsed[BLOOM]);
      unsigned radius = bp->radius;
      // The blurred texture went with the release: force its rebuild.
      bp->radius = 0;
      createBlur(radius);
    } else if (e == GRAYSCALE && effectUsed[GRAYSCALE]) {
      // With the flag set, the freshly loaded picture is turned grey in place again, as the reload
      // has just restored its colours.
      createGrayScale(static_cast<GrayScaleParam*>(effectUsed[GRAYSCALE])->flagSetForThisImage);
    }
  }
}

void aImage::ImageValue::release(bool flagFull) {
  // A partial release skips nameless images, because their texels could not be reloaded.
  if (!flagFull && name.empty()) return;
  for (auto& rec : iTexture) {
    releaseTexture(rec);
    // Records are deleted only on a full release, after which the value is unusable; the
    // destructor is the one to ask for it.
    if (flagFull) {
      delete rec;
      rec = nullptr;
    }
  }
  if (flagFull)
    for (auto& e : effectUsed) {
      delete e;
      e = nullptr;
    }
}

// Accepts a JNG only and fails for other kinds. The record's texture is overwritten without a
// release, so the old one must be gone already, as it is when load() calls this.
HRESULT aImage::ImageValue::createFromMNG(void* data, uint32_t size, D3DXIMAGE_INFO* info) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  const aImageHeader header = image_readHeader(bytes, size);
  IDirect3DTexture8* tex = nullptr;
  HRESULT hr = header.kind == IMAGE_JNG ? decodeTexture(bytes, size, header, chosenFormat(), &tex) : -1;
  if (hr < 0) {
    writeLog("aImage::createFromMNG - mnglib init/read error!");
    return hr;
  }
  if (info) {
    info->Width = header.width;
    info->Height = header.height;
    info->Depth = 32;
    info->Format = D3DFMT_A8R8G8B8;
    info->ResourceType = D3DRTYPE_TEXTURE;
  }
  iTexture[tNormal]->texture = tex;
  return D3D_OK;
}

// Decodes straight into the picture's cell of the page's memory. Unlike decodeTexture(), it
// doesn't upload the result, so the page has to be sent to the device separately. A later load()
// drops the page and gives the picture a texture of its own.
bool aImage::ImageValue::loadIntoPage(const std::shared_ptr<aAtlasPage>& page, uint32_t x, uint32_t y,
                                      const uint8_t* data, uint32_t size, const aImageHeader& header) {
  ImageTexture* normal = iTexture[tNormal];
  releaseTexture(normal);
  const uint32_t pitch = page->width * 4;
  // Four bytes a texel: in a page 256 wide, the cell at x 10, y 2 starts at byte 2 * 1024 + 40 =
  // 2088.
  uint8_t* cell = page->texture->m_pData + size_t(y) * pitch + size_t(x) * 4;
  if (!image_decode(data, size, header, cell, pitch)) {
    if (header.kind == IMAGE_JNG) writeLog("aImage::createFromMNG - mnglib init/read error!");
    a_log("Texture \"%s\" load failed (%s)", name.c_str(), errorText(-1));
    *normal = ImageTexture();
    return false;
  }
  atlas::extrude(page->texture->m_pData, pitch, x, y, header.width, header.height);
  // Shares ownership of the page, so the texture pointer below lives at least as long as this
  // record refers to it.
  normal->page = page;
  normal->texture = page->texture;
  normal->x = (unsigned short)x;
  normal->y = (unsigned short)y;
  normal->width = (unsigned short)header.width;
  normal->height = (unsigned short)header.height;
  // The surface size is that of the whole page, which textureCoord() needs to turn the cell's
  // offset into texture coordinates.
  normal->surf_w = (unsigned short)page->width;
  normal->surf_h = (unsigned short)page->height;
  return true;
}

// Rebuilds the blurred copy only when the radius differs from the one in use. A radius of 0 builds
// none.
void aImage::ImageValue::createBlur(unsigned radius) {
  auto* bp = static_cast<BloomParam*>(effectUsed[BLOOM]);
  ImageTexture* normal = iTexture[tNormal];
  ImageTexture* blur = iTexture[tBlur];
  if (!bp || !normal->texture) return;
  // Without a texture the stored radius means nothing. Clearing it also makes the next call try
  // again after a failed creation, since the radius is recorded before the texture exists.
  if (!blur->texture) bp->radius = 0;
  if (bp->radius == radius) return;
  bp->radius = radius;
  releaseTexture(blur);

  // The blur spreads past the picture, so a margin of one radius is added on each side: 100 x 50
  // with radius 4 becomes 108 x 58.
  const uint32_t W = uint32_t(normal->width) + 2 * radius, H = uint32_t(normal->height) + 2 * radius;
  IDirect3DTexture8* tex = nullptr;
  if (createTexture(W, H, chosenFormat(), &tex) < 0) {
    writeLog("aImage: Failed create empty texture for blur");
    return;
  }
  blur->texture = tex;
  blur->width = (unsigned short)W;
  blur->height = (unsigned short)H;
  D3DLOCKED_RECT dst, src;
  tex->LockRect(0, &dst, nullptr, 0);
  auto* out = static_cast<uint32_t*>(dst.pBits);
  // The margin starts as fully transparent grey, and the picture is copied into its middle.
  std::fill(out, out + size_t(W) * H, 0x00808080u);
  const tagRECT area = cellRect(*normal, tagRECT{0, 0, int32_t(normal->width), int32_t(normal->height)});
  if (normal->texture->LockRect(0, &src, &area, D3DLOCK_READONLY) >= 0) {
    const auto* in = static_cast<const uint8_t*>(src.pBits);
    // Copied row by row, because the source rows may be as far apart as those of a whole page.
    for (uint32_t y = 0; y < normal->height; ++y)
      std::memcpy(out + size_t(y + radius) * W + radius, in + size_t(y) * size_t(src.Pitch),
                  size_t(normal->width) * 4);
    normal->texture->UnlockRect(0);
  }
  // getColor() and setColor() work on this buffer, so it must be set before the blur and the
  // texture must stay locked until it ends.
  curBuf = out;
  stackBlur(*this, int(W), int(H), int(radius));
  tex->UnlockRect(0);
}

// With the flag the normal texture itself turns grey, for every handle sharing it; without it a
// separate copy is made once and then reused. Repeating the change in place does no harm, as equal
// channels average to themselves.
void aImage::ImageValue::createGrayScale(bool flagForThis) {
  auto* gp = static_cast<GrayScaleParam*>(effectUsed[GRAYSCALE]);
  ImageTexture* normal = iTexture[tNormal];
  ImageTexture* grey = iTexture[tGrayscale];
  if (!gp || !normal->texture) return;
  if (grey->texture && !flagForThis) return;
  gp->flagSetForThisImage = flagForThis;
  const uint32_t w = normal->width, h = normal->height;
  const tagRECT area = cellRect(*normal, tagRECT{0, 0, int32_t(w), int32_t(h)});
  D3DLOCKED_RECT src, dst;
  // A read-only lock is enough for a copy, but a change in place writes through this one.
  if (normal->texture->LockRect(0, &src, &area, flagForThis ? 0u : uint32_t(D3DLOCK_READONLY)) < 0) return;
  // For a change in place both pointers name the same texels; each pixel is read before it is
  // written.
  dst = src;
  if (!flagForThis) {
    IDirect3DTexture8* tex = nullptr;
    if (createTexture(w, h, chosenFormat(), &tex) < 0) {
      writeLog("aImage: Failed create empty texture for grayscale");
      // The source is still locked here and has to be unlocked before leaving.
      normal->texture->UnlockRect(0);
      return;
    }
    grey->texture = tex;
    grey->width = (unsigned short)w;
    grey->height = (unsigned short)h;
    tex->LockRect(0, &dst, nullptr, 0);
  }
  for (uint32_t y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pBits) + size_t(y) * src.Pitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pBits) + size_t(y) * dst.Pitch);
    for (uint32_t x = 0; x < w; ++x) {
      Channels c = channels(in[x]);
      // A plain average without weights: 200, 100, 30 become 110. Alpha is carried over unchanged.
      uint32_t g = uint32_t((c.v[1] + c.v[2] + c.v[3]) / 3);
      out[x] = uint32_t(c.v[0]) << 24 | g << 16 | g << 8 | g;
    }
  }
  if (!flagForThis) grey->texture->UnlockRect(0);
  normal->texture->UnlockRect(0);
}

// ---- the handle -------------------------------------------------------------------------

aImage::aImage() { attach(new ImageValue()); }

aImage::aImage(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf) {
  attach(new ImageValue(fileName, lf, hf));
  setEffect(NORMAL);
}

// Shares the picture instead of copying texels. The new handle starts with no effect, whatever the
// source handle shows.
aImage::aImage(const aImage& p_img) : aRoot(p_img) {
  attach(p_img.imageValue);
  ++imageValue->refCount;
  setEffect(NORMAL);
}

aImage& aImage::operator=(const aImage& p_img) {
  if (&p_img == this) return *this;
  // Taken first, so assigning between handles of one value never destroys it.
  ImageValue* v = p_img.imageValue;
  ++v->refCount;
  safeDeleteImageValue();
  attach(v);
  setEffect(NORMAL);
  return *this;
}

aImage::~aImage() { safeDeleteImageValue(); }

// Takes over a reference the caller already holds or has just counted. It points at the normal
// record at once, so curTexture is never left on another value's record.
void aImage::attach(ImageValue* value) {
  imageValue = value;
  curTexture = value->iTexture[tNormal];
}

// The last handle to let go deletes the value and with it the textures. Both pointers are cleared,
// so a second call does nothing.
void aImage::safeDeleteImageValue() {
  if (!imageValue) return;
  if (--imageValue->refCount == 0) delete imageValue;
  imageValue = nullptr;
  curTexture = nullptr;
}

// Moves this handle to a fresh value, so other handles keep the old picture. A value that has no
// texture yet is kept and reused.
void aImage::clear() {
  if (!imageValue->iTexture[tNormal]->texture) return;
  safeDeleteImageValue();
  attach(new ImageValue());
}

bool aImage::load(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf) {
  clear();
  imageValue->name = fileName;
  imageValue->low_format = lf;
  imageValue->high_format = hf;
  imageValue->load();
  // NORMAL succeeds only when a texture exists, so this also reports whether the load worked.
  return setEffect(NORMAL);
}

bool aImage::loadIntoPage(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf,
                          const std::shared_ptr<aAtlasPage>& page, uint32_t x, uint32_t y, const uint8_t* data,
                          uint32_t size, const aImageHeader& header) {
  clear();
  imageValue->name = fileName;
  imageValue->low_format = lf;
  imageValue->high_format = hf;
  imageValue->loadIntoPage(page, x, y, data, size, header);
  return setEffect(NORMAL);
}

D3DXVECTOR2 aImage::textureCoord(float x, float y) const {
  const ImageTexture* rec = imageValue ? imageValue->iTexture[tNormal] : nullptr;
  if (!rec || !rec->texture || rec->surf_w == 0 || rec->surf_h == 0) return D3DXVECTOR2(0, 0);
  // The cell's offset is added before dividing: x 16 in a cell at 64 of a page 256 wide gives 80 /
  // 256 = 0.3125.
  return D3DXVECTOR2((x + float(rec->x)) / float(rec->surf_w), (y + float(rec->y)) / float(rec->surf_h));
}

bool aImage::create(int width, int height) {
  clear();
  imageValue->name.clear();
  imageValue->low_format = imageValue->high_format = D3DFMT_A8R8G8B8;
  imageValue->t_width = width;
  imageValue->t_height = height;
  // Must be cleared before load(), which otherwise returns at once for a nameless image that was
  // made before.
  imageValue->onceCreated = false;
  imageValue->load();
  return setEffect(NORMAL);
}

// Gives access to the normal texture's texels, whichever effect is selected. Each successful lock
// needs an unlock().
bool aImage::lock(LockInfo& info, aRect* rect, bool readOnly) {
  if (getTextureFormat() != D3DFMT_A8R8G8B8) {
    writeLog("Image format != A8R8G8B8, lock failed!");
    return false;
  }
  ImageTexture* normal = imageValue->iTexture[tNormal];
  const tagRECT area = cellRect(*normal, rect ? rect->ToRECT() : tagRECT{0, 0, normal->width, normal->height});
  D3DLOCKED_RECT lr;
  // An image without texture has nothing to lock.
  if (!normal->texture || normal->texture->LockRect(0, &lr, &area, readOnly ? uint32_t(D3DLOCK_READONLY) : 0u) < 0) {
    writeLog("Image lock failed!");
    return false;
  }
  // Points at the rectangle's first texel. The pitch is in pixels, not bytes, and may exceed the
  // picture's width, so rows must be stepped by it: 1024 bytes give 256.
  info.data = static_cast<uint32_t*>(lr.pBits);
  info.pitch = lr.Pitch / 4;
  return true;
}

unsigned aImage::getColorAt(int x, int y) {
  if (!imageValue) return 0;
  ImageTexture* normal = imageValue->iTexture[tNormal];
  // Outside the picture the answer is 0, the same value as a fully transparent black texel. The
  // check also keeps a page's neighbouring pictures from being read.
  if (x < 0 || y < 0 || x >= normal->width || y >= normal->height) return 0;
  aRect at(short(x), short(y), 1, 1);
  LockInfo info;
  if (!lock(info, &at, true)) return 0;
  unsigned color = info.data[0];
  unlock();
  return color;
}

// Selects what this handle draws, building the effect's texture when needed. Parameters and
// textures belong to the shared value, so a new blur radius shows in every handle using it, while
// the selection is this handle's own.
bool aImage::setEffect(IMAGEEFFECTS effect, EffectParamInterface* ptrParam) {
  ImageValue& v = *imageValue;
  if (effect == NORMAL) {
    curTexture = v.iTexture[tNormal];
    if (!curTexture->texture) return false;
    curEffect = NORMAL;
    return true;
  }
  // Every effect is built from the normal texture's texels: none without one.
  if (!v.iTexture[tNormal]->texture || effect < 0 || effect >= EFFECT_COUNT) return false;
  if (effect == BLUR || effect == BLOOM) {
    if (!v.effectUsed[BLOOM]) {
      v.effectUsed[BLOOM] = new BloomParam();
      v.vEffect.push_back(effect);
    }
    // Without parameters nothing is built or changed, and a blurred texture made earlier is used
    // as it is.
    if (ptrParam) {
      auto* bp = static_cast<BloomParam*>(v.effectUsed[BLOOM]);
      unsigned radius;
      if (effect == BLOOM) {
        auto* p = static_cast<BloomParam*>(ptrParam);
        radius = p->radius;
        bp->alpha = p->alpha;
      } else {
        radius = static_cast<BlurParam*>(ptrParam)->radius;
      }
      v.createBlur(radius);
    }
    // Bloom keeps the normal picture as its texture, because drawRectfInt() adds the glow around
    // it while drawing.
    curTexture = v.iTexture[effect == BLOOM ? tNormal : tBlur];
  } else {
    if (!v.effectUsed[GRAYSCALE]) {
      v.effectUsed[GRAYSCALE] = new GrayScaleParam();
      v.vEffect.push_back(GRAYSCALE);
    }
    bool flag = ptrParam && static_cast<GrayScaleParam*>(ptrParam)->flagSetForThisImage;
    v.createGrayScale(flag);
    curTexture = v.iTexture[flag ? tNormal : tGrayscale];
  }
  curEffect = effect;
  return true;
}

// Draws part of the picture tinted by the server's gamma; for bloom, the blurred copy is drawn
// both under and over it. Returns -1 without drawing when the server, sprite or texture is missing
// or the rectangle is empty.
HRESULT aImage::drawRectfInt(const D3DXVECTOR2& pos, const aRect& srcRect, unsigned color, const D3DXVECTOR2* zoom,
                             float angle, const D3DXVECTOR2* rotc, bool flagDrawRect) {
  aGraphServer* gs = aGraphServer::GetInstance();
  if (!gs || !gs->getSprite() || !imageValue->iTexture[tNormal]->texture || !curTexture || !curTexture->texture ||
      srcRect.width == 0 || srcRect.height == 0)
    return -1;
  ID3DXSprite* sprite = gs->getSprite();
  // Scales one channel where it stands in the packed colour: 200 with a multiplier of 127 gives
  // 25400 / 255 = 99.
  auto tint = [](unsigned c, int shift, int m) { return ((c >> shift & 0xFFu) * unsigned(m) / 255u) << shift; };
  const unsigned drawn = tint(color, 24, gs->getGammaA()) | tint(color, 16, gs->getGammaR()) |
                         tint(color, 8, gs->getGammaG()) | tint(color, 0, gs->getGammaB());
  const D3DXVECTOR2 scale = zoom ? *zoom : D3DXVECTOR2(1, 1);

  auto drawImage = [&](const ImageTexture* rec) {
    tagRECT src = cellRect(*rec, srcRect.ToRECT());
    // The centre of rotation is given in scaled units. Without one the middle is used: 100 x 40 at
    // zoom 2 turns about (100, 40).
    D3DXVECTOR2 centre = rotc ? D3DXVECTOR2(rotc->x * scale.x, rotc->y * scale.y)
                              : D3DXVECTOR2(scale.x * srcRect.width / 2, scale.y * srcRect.height / 2);
    return sprite->Draw(rec->texture, &src, &scale, &centre, angle, &pos, drawn);
  };
  if (curEffect != BLOOM) return drawImage(curTexture);

  const A_BLENDMODE saved = gs->getBlendMode();
  const auto* bp = static_cast<const BloomParam*>(imageValue->effectUsed[BLOOM]);
  const ImageTexture* blur = imageValue->iTexture[tBlur];
  const float r = bp ? float(bp->radius) : 0.0f;
  float glowAlpha = float(drawn >> 24) * (bp ? bp->alpha : 0.0f);
  // The bloom strength is a free factor, so the product may pass 255 and would spill out of the
  // alpha byte.
  glowAlpha = a_clamp(glowAlpha, 0.0f, 255.0f);
  const unsigned glowColor = unsigned(glowAlpha) << 24 | (drawn & 0x00FFFFFFu);
  aRect glowRect;
  D3DXVECTOR2 glowPos = pos;
  // For a part of the picture, the glow is the same part of the blurred copy, shifted past its
  // margin, at the same position. Otherwise the whole copy is drawn, moved up and left by the
  // scaled margin: x 100 with radius 4 and zoom 2 starts at 92.
  if (flagDrawRect) {
    glowRect = srcRect;
    glowRect.Offset(short(r), short(r));
  } else {
    glowRect = aRect(0, 0, blur->width, blur->height);
    glowPos = D3DXVECTOR2(pos.x - scale.x * r, pos.y - scale.y * r);
  }
  // Chosen so that glow and picture turn about the same screen point; when the whole copy is
  // drawn, the margin is added to make up for its shifted position.
  D3DXVECTOR2 glowCentre;
  if (!rotc)
    glowCentre = D3DXVECTOR2(scale.x * glowRect.width / 2, scale.y * glowRect.height / 2);
  else if (flagDrawRect)
    glowCentre = D3DXVECTOR2(rotc->x * scale.x, rotc->y * scale.y);
  else
    glowCentre = D3DXVECTOR2((r + rotc->x) * scale.x, (r + rotc->y) * scale.y);
  tagRECT glowSrc = glowRect.ToRECT();
  auto drawGlow = [&]() {
    if (blur->texture) sprite->Draw(blur->texture, &glowSrc, &scale, &glowCentre, angle, &glowPos, glowColor);
  };

  // The first glow lies under the picture in the caller's blend mode, the second is added on top
  // to brighten it. The order matters, and the caller's mode is restored at the end.
  drawGlow();
  gs->setBlendMode(saved);
  HRESULT hr = drawImage(imageValue->iTexture[tNormal]);
  gs->setBlendMode(BLEND_ADD);
  drawGlow();
  gs->setBlendMode(saved);
  // Reports the picture's own draw; the results of the glow draws are not passed on.
  return hr;
}
