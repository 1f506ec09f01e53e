/*
 * Answers adapter and mode questions from the platform's display and creates devices.
 * D3DADAPTER_DEFAULT is the one adapter the queries accept.
 */
#include "orvex/d3d/idirect3d8.h"

#include <cstring>

#include "orvex/d3d/idirect3ddevice8.h"
#include "platform/p_gl.h"

namespace {

// Bits per pixel to the format code; other depths leave the format as it was.
void toD3D(const platform::DisplayMode& m, D3DDISPLAYMODE* out) {
  // Size and refresh rate are written for every depth, so a caller that needs a known Format at an
  // unlisted depth must set it beforehand.
  out->Width = uint32_t(m.width);
  out->Height = uint32_t(m.height);
  out->RefreshRate = uint32_t(m.refreshRate);
  switch (m.bitsPerPixel) {
    case 16: out->Format = D3DFMT_A1R5G5B5; break;
    case 32: out->Format = D3DFMT_A8R8G8B8; break;
    case 8: out->Format = D3DFMT_P8; break;
    default: break;
  }
}

}  // namespace

IDirect3D8* Direct3DCreate8(unsigned) { return new IDirect3D8(); }

HRESULT IDirect3D8::GetAdapterIdentifier(uint32_t adapter, uint32_t, _D3DADAPTER_IDENTIFIER8* id) {
  if (adapter != D3DADAPTER_DEFAULT || !id) return -1;
  std::memset(id, 0, sizeof(*id));
  return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) {
  platform::DisplayMode m;
  if (adapter != D3DADAPTER_DEFAULT || !mode || !platform::display().currentMode(m)) return -1;
  toD3D(m, mode);
  return D3D_OK;
}

uint32_t IDirect3D8::GetAdapterModeCount(uint32_t adapter) {
  if (adapter != D3DADAPTER_DEFAULT) return 0xFFFFFFFFu;
  size_t n = platform::display().modes().size();
  // An empty mode list counts as 1, yet EnumAdapterModes still refuses index 0 then, so its result
  // has to be checked.
  return n == 0 ? 1u : uint32_t(n);
}

HRESULT IDirect3D8::EnumAdapterModes(uint32_t adapter, int mode, D3DDISPLAYMODE* out) {
  if (adapter != D3DADAPTER_DEFAULT || !out) return -1;
  std::vector<platform::DisplayMode> list = platform::display().modes();
  if (mode < 0 || size_t(mode) >= list.size()) return -1;
  toD3D(list[size_t(mode)], out);
  return D3D_OK;
}

HRESULT IDirect3D8::CreateDevice(uint32_t, uint32_t, platform::WindowRef window, uint32_t,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** out) {
  if (!params || !out) return -1;
  *out = new IDirect3DDevice8();
  // Reset takes its window from the parameters, so the window argument replaces whatever the
  // caller's structure held. Reset's error code comes back unchanged, and since the device is
  // already in *out, the caller has to release it on failure too.
  params->hDeviceWindow = window;
  return (*out)->Reset(params);
}

HRESULT IDirect3D8::Release() {
  delete this;
  return D3D_OK;
}
