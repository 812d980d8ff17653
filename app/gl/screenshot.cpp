/*
 * Reads the bound framebuffer back as RGBA, turns the rows over into a second buffer, makes each
 * pixel opaque and has stb_image_write encode the result.
 */
#include "gl/screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "gl/gl.h"
#include "platform/log.h"

namespace canopy::desktop {

bool saveScreenshot(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Sizes are worked out in size_t, so a large window's byte count is not multiplied in int.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom, a PNG's at the top; the window is opaque.
    std::vector<unsigned char> flipped(pixels.size());
    // With a height of 3, output row 0 comes from row 2 and row 1 stays in place.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(),
                        static_cast<int>(row))) {
        log::error(log::line("cannot write the screenshot ", file.string()));
        return false;
    }
    return true;
}

}  // namespace canopy::desktop
