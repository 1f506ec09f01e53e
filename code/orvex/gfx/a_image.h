#pragma once
// The engine's image: a cheap handle on a shared, reference-counted value that owns the
// textures (normal, blurred, grey), loads JNG through libmng and everything else through
// the texture importer, draws sprite quads and builds the blur, bloom and grey effects.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "orvex/d3d/d3d8.h"
#include "orvex/kernel/a_types.h"

class aAtlasPage;
struct aImageHeader;

class aImage : public aRoot {
 public:
  enum TEXTUREINDEX { tNormal = 0, tBlur = 1, tGrayscale = 2, tCount = 3 };
  enum IMAGEEFFECTS { NORMAL = 0, BLUR = 1, BLOOM = 2, GRAYSCALE = 3, EFFECT_COUNT = 4 };

  // A picture in a texture: the whole of its own, or a cell of a shared atlas page.
  struct ImageTexture {
    IDirect3DTexture8* texture = nullptr;
    unsigned short width = 0, height = 0;   // the picture's
    unsigned short surf_w = 0, surf_h = 0;  // the texture's
    unsigned short x = 0, y = 0;            // the picture's top-left in the texture
    std::shared_ptr<aAtlasPage> page;       // holds the texture when it is a page's
  };

  class EffectParamInterface {
   public:
    virtual ~EffectParamInterface() {}
  };
  class BloomParam : public EffectParamInterface {
   public:
    ~BloomParam() override {}
    unsigned radius = 0;
    float alpha = 0;
  };
  class GrayScaleParam : public EffectParamInterface {
   public:
    ~GrayScaleParam() override {}
    bool flagSetForThisImage = false;
  };
  class BlurParam : public EffectParamInterface {
   public:
    unsigned radius = 0;
  };

  struct LockInfo {
    uint32_t* data = nullptr;
    int32_t pitch = 0;  // in pixels
  };

  class ImageValue : public aRoot {
   public:
    ImageValue();
    ImageValue(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf);
    ~ImageValue();
    ImageValue(const ImageValue&) = delete;
    ImageValue& operator=(const ImageValue&) = delete;

    void init();
    void load();
    void release(bool flagFull);
    // The file bytes and their count: the decoder never reads past them.
    HRESULT createFromMNG(void* data, uint32_t size, D3DXIMAGE_INFO* info);
    // Decodes the file's bytes (their header read) into the page's cell at (x, y), which
    // then holds the picture; false (logged) when they don't decode.
    bool loadIntoPage(const std::shared_ptr<aAtlasPage>& page, uint32_t x, uint32_t y, const uint8_t* data,
                      uint32_t size, const aImageHeader& header);
    unsigned getColor(int shift) const { return curBuf[shift]; }
    void setColor(int shift, int a, int r, int g, int b) {
      curBuf[shift] = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    void createBlur(unsigned radius);
    void createGrayScale(bool flagForThis);
    // The format textures are created with: the high one in high quality.
    D3DFORMAT chosenFormat() const;

    std::vector<IMAGEEFFECTS> vEffect;
    ImageTexture* iTexture[tCount] = {nullptr, nullptr, nullptr};
    EffectParamInterface* effectUsed[EFFECT_COUNT] = {nullptr, nullptr, nullptr, nullptr};
    D3DFORMAT low_format = 0, high_format = 0;
    // 32 bits: every frame of an animation holds a handle, and 65536 of them must not wrap.
    uint32_t refCount = 1;
    std::string name;
    int32_t t_width = 0, t_height = 0;
    bool onceCreated = false;
    uint32_t* curBuf = nullptr;
    D3DFORMAT curFormat = D3DFMT_A8R8G8B8;
  };

  aImage();
  aImage(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf);
  aImage(const aImage& p_img);
  aImage& operator=(const aImage& p_img);
  ~aImage();

  bool load(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf);
  // Loads the file's bytes into a cell of an atlas page (the image manager's packing).
  bool loadIntoPage(const std::string& fileName, D3DFORMAT lf, D3DFORMAT hf, const std::shared_ptr<aAtlasPage>& page,
                    uint32_t x, uint32_t y, const uint8_t* data, uint32_t size, const aImageHeader& header);
  bool create(int width, int height);
  void clear();
  D3DFORMAT getTextureFormat() const { return imageValue ? D3DFMT_A8R8G8B8 : D3DFMT_UNKNOWN; }
  bool lock(LockInfo& info, aRect* rect, bool readOnly);
  // Ends a successful lock().
  void unlock() { imageValue->iTexture[tNormal]->texture->UnlockRect(0); }
  unsigned getColorAt(int x, int y);
  ImageValue* GetImageValue() { return imageValue; }
  // The texture the picture is drawn from (its own or an atlas page's); null without one.
  IDirect3DTexture8* getTexture() const { return imageValue ? imageValue->iTexture[tNormal]->texture : nullptr; }
  // A point of the picture, in its texels, in the texture's coordinates normalised to 0..1
  // as vertex buffers take them; 0, 0 without a texture.
  D3DXVECTOR2 textureCoord(float x, float y) const;

  int getWidth() const { return curTexture ? curTexture->width : 0; }
  int getHeight() const { return curTexture ? curTexture->height : 0; }
  bool setEffect(IMAGEEFFECTS effect, EffectParamInterface* ptrParam = nullptr);
  IMAGEEFFECTS getEffect() const { return curEffect; }

  HRESULT draw(short x, short y, unsigned color = 0xFFFFFFFF, const D3DXVECTOR2* zoom = nullptr, float angle = 0,
               const D3DXVECTOR2* rotc = nullptr) {
    return drawRectfInt(D3DXVECTOR2(float(x), float(y)), wholeRect(), color, zoom, angle, rotc, false);
  }
  HRESULT drawf(float x, float y, unsigned color = 0xFFFFFFFF, const D3DXVECTOR2* zoom = nullptr, float angle = 0,
                const D3DXVECTOR2* rotc = nullptr) {
    return drawRectfInt(D3DXVECTOR2(x, y), wholeRect(), color, zoom, angle, rotc, false);
  }
  HRESULT drawRect(short x, short y, const aRect& srcRect, unsigned color = 0xFFFFFFFF,
                   const D3DXVECTOR2* zoom = nullptr, float angle = 0, const D3DXVECTOR2* rotc = nullptr) {
    return drawRectfInt(D3DXVECTOR2(float(x), float(y)), srcRect, color, zoom, angle, rotc, true);
  }
  HRESULT drawRectf(float x, float y, const aRect& srcRect, unsigned color = 0xFFFFFFFF,
                    const D3DXVECTOR2* zoom = nullptr, float angle = 0, const D3DXVECTOR2* rotc = nullptr) {
    return drawRectfInt(D3DXVECTOR2(x, y), srcRect, color, zoom, angle, rotc, true);
  }
  HRESULT drawRectf(const D3DXVECTOR2& pos, const aRect& srcRect, unsigned color = 0xFFFFFFFF,
                    const D3DXVECTOR2* zoom = nullptr, float angle = 0, const D3DXVECTOR2* rotc = nullptr) {
    return drawRectfInt(pos, srcRect, color, zoom, angle, rotc, true);
  }
  HRESULT drawRectfInt(const D3DXVECTOR2& pos, const aRect& srcRect, unsigned color, const D3DXVECTOR2* zoom,
                       float angle, const D3DXVECTOR2* rotc, bool flagDrawRect);

  // The live values, for the graph server's reload around a device reset.
  static std::list<ImageValue*>& loadedTextures();
  static void releaseAllTextures();
  static void reloadAllTextures();

 private:
  void safeDeleteImageValue();
  void attach(ImageValue* value);
  aRect wholeRect() const {
    return aRect(0, 0, (unsigned short)getWidth(), (unsigned short)getHeight());
  }

  ImageValue* imageValue = nullptr;
  ImageTexture* curTexture = nullptr;
  IMAGEEFFECTS curEffect = NORMAL;
};
