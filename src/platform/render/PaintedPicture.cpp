/*
 * Fills a picture by calling a paint function on a grid of points inside each pixel and averaging
 * the results.
 */
#include "platform/render/PaintedPicture.h"

namespace jam {

std::shared_ptr<Picture> PaintPicture(const std::string& name, int width, int height,
                                      const std::function<Color(float x, float y)>& paint,
                                      int samples) {
    auto p = std::make_shared<Picture>();
    p->width = width;
    p->height = height;
    p->name = name;
    p->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    if (samples < 1) samples = 1;
    const float n = static_cast<float>(samples);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // With width 4 and one sample, px 0 gives 0.125 * 2 - 1 = -0.75, the middle of
                    // the first pixel.
                    float x = ((px + (sx + 0.5f) / n) / width) * 2 - 1;
                    float y = 1 - ((py + (sy + 0.5f) / n) / height) * 2;
                    Color c = paint(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* d = p->At(px, py);
            // Dividing by the summed alpha undoes the weighting, so a pixel half covered by red
            // stays full red; with no alpha the colour bytes keep their 0.
            if (a > 0) {
                d[0] = Color::To8(r / a);
                d[1] = Color::To8(g / a);
                d[2] = Color::To8(b / a);
            }
            d[3] = Color::To8(a / (n * n));
        }
    return p;
}

}  // namespace jam
