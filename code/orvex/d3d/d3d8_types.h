/*
 * Supplies the numbers and plain records exchanged with a Direct3D 8 style device; nothing here
 * runs. The enums are unscoped with fixed 32-bit types, so their names pass directly as integer
 * arguments. Clear and vertex-format values are bits to combine, while formats, blend factors and
 * comparisons are single choices.
 */
#pragma once
// Our own declarations of the Direct3D 8 names, records and enumerated numbers the engine
// draws through. Results are signed 32-bit: 0 success, negative failure.
#include <cstdint>

#include "orvex/kernel/a_types.h"

using HRESULT = int32_t;
using tagRECT = RECT;

// Success is zero, so a result used directly as a condition is true on failure.
enum : HRESULT { D3D_OK = 0 };

using D3DFORMAT = uint32_t;

// Names list the channels from the highest bit down: A8R8G8B8 takes 4 bytes a pixel, the 565, 1555
// and 4444 forms take 2, and P8 is a one-byte palette index. The two INDEX formats describe index
// buffers, not pixels.
enum : uint32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_P8 = 41,
  D3DFMT_INDEX16 = 101,
  D3DFMT_INDEX32 = 102,
};

enum : uint32_t {
  D3DSWAPEFFECT_FLIP = 2,
  D3DSWAPEFFECT_COPY_VSYNC = 3,
  D3DSWAPEFFECT_COPY = 4,
};

// Combined with OR: target and depth together are 3.
enum : uint32_t {
  D3DCLEAR_TARGET = 1,
  D3DCLEAR_ZBUFFER = 2,
  D3DCLEAR_STENCIL = 4,
};

// The flags describe one vertex's layout. XYZRHW with DIFFUSE and TEX1 is 0x144: 16 bytes of
// position, 4 of colour and 8 of two-float texture coordinates, 28 in all. XYZ and XYZRHW are
// alternatives.
enum : uint32_t {
  D3DFVF_XYZ = 0x002,
  D3DFVF_XYZRHW = 0x004,
  D3DFVF_NORMAL = 0x010,
  D3DFVF_DIFFUSE = 0x040,
  D3DFVF_SPECULAR = 0x080,
  D3DFVF_TEX1 = 0x100,
};

enum : uint32_t { D3DLOCK_READONLY = 0x10 };

enum : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

enum : uint32_t { D3DRTYPE_TEXTURE = 3 };

// The type decides how vertices are counted: six make 3 lines in a list or 5 in a strip, and 2
// triangles in a list or 4 in a strip or fan.
enum _D3DPRIMITIVETYPE : uint32_t {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
};

enum _D3DRENDERSTATETYPE : uint32_t {
  D3DRS_ZENABLE = 7,
  D3DRS_ZWRITEENABLE = 14,
  D3DRS_ALPHATESTENABLE = 15,
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_CULLMODE = 22,
  D3DRS_ZFUNC = 23,
  D3DRS_ALPHAREF = 24,
  D3DRS_ALPHAFUNC = 25,
  D3DRS_DITHERENABLE = 26,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_FOGENABLE = 28,
  D3DRS_SPECULARENABLE = 29,
  D3DRS_STENCILENABLE = 52,
  D3DRS_STENCILPASS = 55,
  D3DRS_STENCILFUNC = 56,
  D3DRS_STENCILREF = 57,
  D3DRS_TEXTUREFACTOR = 60,
  D3DRS_CLIPPING = 136,
  D3DRS_LIGHTING = 137,
  D3DRS_AMBIENT = 139,
  D3DRS_COLORVERTEX = 141,
  D3DRS_LOCALVIEWER = 142,
  D3DRS_NORMALIZENORMALS = 143,
  D3DRS_DIFFUSEMATERIALSOURCE = 145,
  D3DRS_POINTSIZE = 154,
  D3DRS_POINTSPRITEENABLE = 156,
  D3DRS_POINTSCALEENABLE = 157,
  D3DRS_COLORWRITEENABLE = 168,
  D3DRS_BLENDOP = 171,
};

// Factors for the source and destination colours. SRCALPHA with INVSRCALPHA is ordinary
// transparency: at alpha 0.25 the result is a quarter source and three quarters destination.
enum : uint32_t {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_DESTCOLOR = 9,
};

enum : uint32_t { D3DCULL_NONE = 1 };
// The new value stands on the left: as a depth test, LESS passes a pixel nearer than the stored
// one; as an alpha test, GREATER passes alpha above D3DRS_ALPHAREF.
enum : uint32_t { D3DCMP_LESS = 2, D3DCMP_GREATER = 5, D3DCMP_ALWAYS = 8 };
enum : uint32_t { D3DSTENCILOP_KEEP = 1, D3DSTENCILOP_REPLACE = 3 };

enum _D3DTEXTURESTAGESTATETYPE : uint32_t {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  D3DTSS_ADDRESSU = 13,
  D3DTSS_ADDRESSV = 14,
};

// Selectors for a stage's arguments, not bits. CURRENT is the previous stage's result and TFACTOR
// the colour set through D3DRS_TEXTUREFACTOR.
enum : uint32_t { D3DTA_DIFFUSE = 0, D3DTA_CURRENT = 1, D3DTA_TEXTURE = 2, D3DTA_TFACTOR = 3 };
// A coordinate of 1.25 samples at 0.25 when wrapped and at the edge when clamped.
enum : uint32_t { D3DTADDRESS_WRAP = 1, D3DTADDRESS_CLAMP = 3 };

enum : uint32_t { D3DADAPTER_DEFAULT = 0, D3DDEVTYPE_HAL = 1 };

struct D3DDISPLAYMODE {
  uint32_t Width, Height, RefreshRate, Format;
};

// Thirteen words; the device reads the back-buffer size, the window and the windowed flag.
struct D3DPRESENT_PARAMETERS {
  uint32_t BackBufferWidth;
  uint32_t BackBufferHeight;
  uint32_t BackBufferFormat;
  uint32_t BackBufferCount;
  uint32_t MultiSampleType;
  uint32_t Reserved5;
  uint32_t SwapEffect;
  void* hDeviceWindow;
  uint32_t Windowed;
  uint32_t EnableAutoDepthStencil;
  uint32_t AutoDepthStencilFormat;
  uint32_t Flags;
  uint32_t FullScreen_PresentationInterval;
};

struct _D3DVIEWPORT8 {
  uint32_t X, Y, Width, Height;
  float MinZ, MaxZ;
};
using D3DVIEWPORT8 = _D3DVIEWPORT8;

struct D3DRECT {
  int32_t x1, y1, x2, y2;
};

struct _D3DADAPTER_IDENTIFIER8 {
  char Driver[512];
  char Description[512];
  int64_t DriverVersion;
  uint32_t VendorId;
  uint32_t DeviceId;
  uint32_t SubSysId;
  uint32_t Revision;
  uint32_t DeviceIdentifier[4];
  uint32_t WHQLLevel;
};
using D3DADAPTER_IDENTIFIER8 = _D3DADAPTER_IDENTIFIER8;

struct _D3DSURFACE_DESC {
  uint32_t Format, Type, Usage, Pool, Size, MultiSampleType, Width, Height;
};
using D3DSURFACE_DESC = _D3DSURFACE_DESC;

// Pitch is the distance in bytes between rows and can exceed the width times the pixel size, so
// row y starts at pBits + y * Pitch.
struct D3DLOCKED_RECT {
  int32_t Pitch;
  void* pBits;
};

struct D3DXIMAGE_INFO {
  uint32_t Width, Height, Depth, MipLevels, Format, ResourceType, ImageFileFormat;
};

// Red comes first in memory, whereas a little-endian A8R8G8B8 pixel starts with blue, so entries
// cannot be copied over as pixels.
struct PALETTEENTRY {
  uint8_t peRed, peGreen, peBlue, peFlags;
};
