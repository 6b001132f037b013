#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Http.h"

namespace jam::ads::test {

// A PNG of one colour, as a server would send it.
inline std::string Png(int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    std::string out(static_cast<size_t>(w) * h * 4 + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Serves the bodies it is given after a frame; any other address fails as a missing page.
class FakeHttp : public HttpClient {
public:
    std::map<std::string, std::string> pages;
    std::vector<std::string> asked;
    std::vector<HttpLimits> limits;
    std::unique_ptr<HttpRequest> Get(const std::string& url, const HttpLimits& l) override {
        asked.push_back(url);
        limits.push_back(l);
        struct Request : HttpRequest {
            int polls = 0;
            bool Poll() override { return ++polls > 1; }
        };
        auto r = std::make_unique<Request>();
        r->finished = true;
        auto it = pages.find(url);
        r->ok = it != pages.end();
        if (r->ok)
            r->body = it->second;
        else
            r->error = "HTTP 404";
        return r;
    }
};

}  // namespace jam::ads::test
