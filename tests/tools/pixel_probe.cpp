// pixel_probe FILE X,Y…
// Prints, for each point, "X,Y RRGGBBAA": the pixel of the PNG file there, as red, green,
// blue and alpha in hex. Exit 0 when every point was read, 1 when the file cannot be read or a
// point lies outside it, 2 on a usage error. The screen set checks its shots' pixels with it:
// decoding a window-sized PNG in Python takes seconds, here milliseconds.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pixel_probe FILE X,Y...\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "pixel_probe: cannot read %s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "pixel_probe: cannot read %s: %s\n", argv[1], image.message);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string point = argv[i];
    const auto comma = point.find(',');
    char* x_end = nullptr;
    char* y_end = nullptr;
    const long x = std::strtol(point.c_str(), &x_end, 10);
    const long y = comma == std::string::npos ? -1 : std::strtol(point.c_str() + comma + 1, &y_end, 10);
    if (comma == std::string::npos || x_end != point.c_str() + comma || y_end == nullptr || *y_end != '\0') {
      std::fprintf(stderr, "pixel_probe: %s is not X,Y\n", argv[i]);
      return 2;
    }
    if (x < 0 || y < 0 || x >= static_cast<long>(image.width) || y >= static_cast<long>(image.height)) {
      std::fprintf(stderr, "pixel_probe: %s lies outside the %ux%u image\n", argv[i], image.width, image.height);
      return 1;
    }
    const png_byte* pixel =
        pixels.data() + (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4;
    std::printf("%s %02x%02x%02x%02x\n", argv[i], pixel[0], pixel[1], pixel[2], pixel[3]);
  }
  png_image_free(&image);
  return 0;
}
