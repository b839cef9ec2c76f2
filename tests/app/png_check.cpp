// png_check FILE WIDTH HEIGHT: exit 0 when FILE is a PNG of that size whose
// pixels are not all one colour; else one line on what is wrong, exit 1.

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, so a caller can tell misuse from a picture that failed
    // the check.
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    cairo_surface_t* png = cairo_image_surface_create_from_png(argv[1]);
    // Cairo reports a failed load through the surface's status and not through a null pointer, so
    // the status must be read before anything else.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: not a readable PNG (%s)\n", argv[1], cairo_status_to_string(cairo_surface_status(png)));
        return 1;
    }
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    int code = 0;
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
        std::fprintf(stderr, "%s: %d x %d, expected %s x %s\n", argv[1], w, h, argv[2], argv[3]);
        code = 1;
    } else {
        cairo_surface_flush(png);
        const uint8_t* data = cairo_image_surface_get_data(png);
        int stride = cairo_image_surface_get_stride(png);
        // The mask drops the top byte, so pixels that differ in that byte alone count as equal.
        uint32_t first = *reinterpret_cast<const uint32_t*>(data) & 0xffffff;
        long differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffff) != first) ++differing;
        // One pixel in a thousand must differ from the first: a 1080 x 2400 picture has 2,592,000
        // pixels and needs at least 2,592.
        if (differing < long(w) * h / 1000) {
            std::fprintf(stderr, "%s: blank (%ld pixels differ from the first)\n", argv[1], differing);
            code = 1;
        }
    }
    cairo_surface_destroy(png);
    return code;
}
