# Every outside library the program links, found once for all targets.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui html qa xml net core base)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf)
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(CJSON REQUIRED IMPORTED_TARGET libcjson)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
# The collaboration connection's encryption and key derivation.
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
# Reading PDF files for their text (the PDF import).
pkg_check_modules(POPPLER_CPP REQUIRED IMPORTED_TARGET poppler-cpp)
# The script view draws glyph runs through Pango on the toolkit's cairo.
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo gtk+-3.0)
find_package(ZLIB REQUIRED)
# Document XML is parsed with Expat directly, in one piece (the toolkit's
# loader feeds it in small pieces, which is quadratic for long tokens).
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)

# wxWidgets as one imported target, so its flags travel with it.
add_library(orvane_wx INTERFACE)
target_include_directories(orvane_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(orvane_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(orvane_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(orvane_wx INTERFACE ${wxWidgets_LIBRARIES})
