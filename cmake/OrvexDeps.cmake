# Libraries from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(ZZIP REQUIRED IMPORTED_TARGET zziplib)
find_package(ZLIB REQUIRED)
# The device draws with OpenGL through SDL's context; images decode with SDL2_image.
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(SDL2_image REQUIRED CONFIG)
# The content tool writes its images with libpng and libjpeg.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
# JNG images decode through libmng, which has no pkg-config file.
find_path(MNG_INCLUDE_DIR libmng.h REQUIRED)
find_library(MNG_LIBRARY mng REQUIRED)
# The content tool renders the bitmap fonts with FreeType.
find_package(Freetype REQUIRED)
# Movies decode through FFmpeg (the content tool also encodes with it).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# Only the mixer benchmark compares against SDL_mixer.
find_package(SDL2_mixer REQUIRED CONFIG)
