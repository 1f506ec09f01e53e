// bench-libs: orvex_gfx orvex_application orvex_platform PNG::PNG JPEG::JPEG
// Loading every image of the demo content (PNG, JPEG, JNG) through the image manager, next
// to the floor: decoding the same bytes with libpng, libjpeg and libmng alone into BGRA
// buffers plus one GL upload of each decoded image (GL finished in both); and printing
// 1000 glyphs of a bitmap font. Runs on SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise.
// jpeglib.h needs stdio and size_t declared before it.
#include <cstddef>
#include <cstdio>

#include <GL/gl.h>
#include <GL/glext.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/a_jng.h"

namespace fs = std::filesystem;

namespace {

const int kRounds = 5;

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

bool decodePng(const std::string& bytes, std::vector<uint8_t>& out, uint32_t& w, uint32_t& h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
  img.format = PNG_FORMAT_BGRA;
  w = img.width;
  h = img.height;
  out.resize(PNG_IMAGE_SIZE(img));
  bool ok = png_image_finish_read(&img, nullptr, out.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

bool decodeJpeg(const std::string& bytes, std::vector<uint8_t>& out, uint32_t& w, uint32_t& h) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), (unsigned long)bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  w = cinfo.output_width;
  h = cinfo.output_height;
  const size_t row = size_t(cinfo.output_width) * 4;
  out.resize(row * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = out.data() + row * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// One texture made from the texels, as the engine makes them.
void uploadTexels(GLuint name, uint32_t w, uint32_t h, const uint8_t* texels) {
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, name);
  glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
               texels);
}

}  // namespace

int main(int, char** argv) {
  // The demo content lies in home/ of the build folder, one level above bench/.
  fs::path exeDir = fs::absolute(argv[0]).parent_path();
  if (!std::getenv("WYCKHOLT_HOME")) setenv("WYCKHOLT_HOME", (exeDir.parent_path() / "home/").c_str(), 1);
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const fs::path gameres = fs::path(std::getenv("WYCKHOLT_HOME")) / "gameres";

  std::vector<fs::path> files;
  if (fs::is_directory(gameres))
    for (const auto& e : fs::recursive_directory_iterator(gameres)) {
      std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".jng")) files.push_back(e.path());
    }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "bench_images: no images under %s\n", gameres.c_str());
    return 1;
  }

  char dirTemplate[] = "/tmp/bench_images_XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const fs::path dir = dirTemplate;
  // One list naming every image, relative to the list's own folder.
  std::string list;
  size_t bytes = 0, pixels = 0;
  for (const fs::path& f : files) {
    list += fs::relative(f, dir).string() + " 8888 8888\n";
    bytes += fs::file_size(f);
  }
  const std::string listName = (dir / "ImageList.txt").string();
  std::ofstream(listName, std::ios::binary) << list;

  aApplication app;
  aApplication::desktopRect = {0, 0, 1280, 1024};
  a_logOpen((dir / "orvex.log").string());
  double managerSec = 1e9, floorSec = 1e9, decodeSec = 1e9, glyphSec = 1e9, measureSec = 1e9;
  uint64_t glyphDraws = 0;
  {
    aGraphServer gs(1024, 768, false, true, nullptr, 102, false, false);
    aImageManager mgr;
    std::vector<std::string> contents;
    for (const fs::path& f : files) contents.push_back(readAll(f));
    std::vector<uint8_t> out;
    std::vector<GLuint> names(files.size());
    // The decoders alone, or with one upload of each decoded image: the floor.
    auto timeDecoders = [&](bool upload) {
      pixels = 0;
      IDirect3DDevice8::Region region(gs.getDevice());
      if (upload) glGenTextures(GLsizei(names.size()), names.data());
      auto t0 = bench::Clock::now();
      for (size_t i = 0; i < files.size(); ++i) {
        const std::string& b = contents[i];
        const std::string ext = files[i].extension().string();
        bool ok;
        if (ext == ".jng") {
          aJngDecoder dec;
          dec.data = reinterpret_cast<const uint8_t*>(b.data());
          dec.size = uint32_t(b.size());
          ok = jng_decode(dec);
          pixels += size_t(dec.width) * dec.height;
          if (upload) uploadTexels(names[i], dec.width, dec.height, dec.canvas.data());
        } else {
          uint32_t w = 0, h = 0;
          ok = ext == ".png" ? decodePng(b, out, w, h) : decodeJpeg(b, out, w, h);
          pixels += out.size() / 4;
          if (upload) uploadTexels(names[i], w, h, out.data());
        }
        if (!ok) std::fprintf(stderr, "bench_images: cannot decode %s\n", files[i].c_str());
      }
      glFinish();
      const double sec = bench::seconds(t0);
      if (upload) glDeleteTextures(GLsizei(names.size()), names.data());
      return sec;
    };
    // The manager and its floor take turns, so that a busy moment of the machine falls on
    // both alike.
    for (int r = 0; r < kRounds; ++r) {
      auto t0 = bench::Clock::now();
      mgr.LoadImages(listName, "");
      {
        IDirect3DDevice8::Region region(gs.getDevice());
        glFinish();
      }
      managerSec = std::min(managerSec, bench::seconds(t0));
      mgr.DeleteImages(listName, "");
      floorSec = std::min(floorSec, timeDecoders(true));
      decodeSec = std::min(decodeSec, timeDecoders(false));
    }

    aFont font((gameres / "fonts/sans18.txt").string());
    std::wstring line;
    for (int i = 0; i < 100; ++i) line += wchar_t(i % 2 ? L'a' + i % 26 : 0x410 + i % 32);
    for (int r = 0; r < kRounds; ++r) {
      gs.beginScene();
      glFinish();
      const uint64_t draws0 = gs.getDevice()->GetGLDrawCount();
      auto t0 = bench::Clock::now();
      for (int row = 0; row < 10; ++row) font.print(10, 20 + float(row) * 24, line, 0);
      // The glyphs wait in the device's batch until something sends it out.
      gs.getDevice()->Flush();
      glFinish();
      glyphSec = std::min(glyphSec, bench::seconds(t0));
      glyphDraws = gs.getDevice()->GetGLDrawCount() - draws0;
      gs.endScene();
      t0 = bench::Clock::now();
      float w = 0;
      for (int row = 0; row < 10; ++row) w += font.getTextRect(line).x;
      measureSec = std::min(measureSec, bench::seconds(t0) + (w < 0 ? 1 : 0));
    }
  }
  a_logClose();
  fs::remove_all(dir);

  std::printf("images: %zu files, %.1f KiB, %.2f Mpixel (best of %d)\n", files.size(), double(bytes) / 1024,
              double(pixels) / 1e6, kRounds);
  std::printf("  image manager load    %8.2f ms\n", managerSec * 1e3);
  std::printf("  libpng/libjpeg/libmng %8.2f ms  (decode only)\n", decodeSec * 1e3);
  std::printf("  floor                 %8.2f ms  (decode plus one upload of each image)\n", floorSec * 1e3);
  std::printf("  ratio manager/floor   %8.2f  (at most 1.3)\n", managerSec / floorSec);
  std::printf("print 1000 glyphs       %8.3f ms  (%.2f us a glyph, GL finished, %llu GL draws)\n", glyphSec * 1e3,
              glyphSec * 1e3, (unsigned long long)glyphDraws);
  std::printf("measure 1000 glyphs     %8.3f ms\n", measureSec * 1e3);
  return 0;
}
