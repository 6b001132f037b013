/*
 * Turns a draw list into WebGL draw calls with one shader program, one vertex buffer and one index
 * buffer, which Init sets up and leaves bound. Draw measures the canvas, clears it and runs
 * DrawCommands; the methods for shapes, images and text then fill verts and indices, and Append
 * gathers these into a batch. Flush sends the batch when the texture, blend or clip changes, when
 * it is full, and at the end of the frame, so painting order is kept. After a lost context nothing
 * is drawn until the restore callback has run Init again.
 */
#include "platform/backend/web/WebGlPresenter.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/ShapeMesher.h"
#include "platform/backend/portable/GlyphRasterizer.h"
#include "platform/core/Log.h"

namespace jam {

namespace {

// Indices are 16-bit (WebGL 1 has no 32-bit ones without an extension).
constexpr size_t kMaxBatchVertices = 65535;

// One vertex takes 20 bytes: the position in canvas pixels at offset 0, the colour at 8 and the
// texture coordinates at 12. The attribute pointers in Init must match any change here.
struct WebVertex {
    struct Point {
        float x, y;
    };
    struct Rgba {
        uint8_t r, g, b, a;
    };
    Point pos;
    Rgba color;
    Point uv;
};

// Vertex colours and texels are premultiplied in the shader and on upload, so a texture's
// transparent border never bleeds a dark fringe when it is filtered.
constexpr const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec2 uScale;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_Position = vec4(aPos.x * uScale.x - 1.0, 1.0 - aPos.y * uScale.y, 0.0, 1.0);
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vUv = aUv;
}
)";

// Both factors are premultiplied, so the product is too: a half-transparent white texel (0.5, 0.5,
// 0.5, 0.5) times opaque red (1, 0, 0, 1) gives (0.5, 0, 0, 0.5).
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTex, vUv) * vColor;
}
)";

// Returns 0 on failure, with the log (cut to 511 characters) in *why; the failed shader is already
// deleted then, so the caller must not use or release it.
GLuint Compile(GLenum type, const char* source, std::string* why) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (why) *why = std::string("a shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// The mesher base takes this type as a parameter so that it can call the methods below without
// virtual calls. The members used here but not declared here, such as verts, indices, sx and sy,
// are inherited from it.
struct WebGlPresenter::Impl : mesh::ShapeMesher<WebVertex, WebGlPresenter::Impl> {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::string regularFont, boldFont;
    std::unique_ptr<GlyphRasterizer> regular, bold;
    bool fontsTried = false;
    // Set while the context is gone or could not be rebuilt; Draw then returns before it touches
    // GL.
    bool lost = false;
    int outW = 1, outH = 1;
    int calls = 0;

    GLuint program = 0, vbo = 0, ibo = 0, white = 0;
    GLint uScale = -1, uTex = -1;

    mesh::PresenterTextures<GLuint> textures;
    bool clipOn = false;
    // The scissor rectangle now set, as x, y, width, height counted from the top; it means
    // something only while clipOn is true.
    int clipNow[4] = {};

    // The batch being gathered: one texture, one blend, one clip.
    std::vector<WebVertex> batchVerts;
    std::vector<uint16_t> batchIndices;
    GLuint batchTex = 0;
    bool batchAdditive = false;
    std::vector<uint8_t> upload;

    // Runs at creation and again after each restored context, so whatever GL state the drawing
    // relies on must be set here or in Draw. The context has to be current before the call.
    bool Init(std::string* why) {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, why);
        GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, why) : 0;
        if (!fs) return false;
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute locations take effect at link time, so they are bound before glLinkProgram;
        // the numbers are the ones the pointers below use.
        glBindAttribLocation(program, 0, "aPos");
        glBindAttribLocation(program, 1, "aColor");
        glBindAttribLocation(program, 2, "aUv");
        glLinkProgram(program);
        // A deleted shader lives on while it is attached, so this only ties the shaders' lifetime
        // to the program's.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            if (why) *why = "the drawing program does not link";
            return false;
        }
        glUseProgram(program);
        uScale = glGetUniformLocation(program, "uScale");
        uTex = glGetUniformLocation(program, "uTex");
        glUniform1i(uTex, 0);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        // Both buffers stay bound for good: the pointers below record the vertex buffer bound at
        // this moment, and Flush uploads to whatever is bound.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const auto stride = static_cast<GLsizei>(sizeof(WebVertex));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(WebVertex, pos)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(WebVertex, color)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(WebVertex, uv)));
        const uint8_t px[4] = {255, 255, 255, 255};
        // Plain shapes sample this one white texel, which leaves their vertex colour unchanged, so
        // they need no shader of their own.
        white = MakeTexture(1, 1, px);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        return true;
    }

    // Everything on the GPU is gone with a lost context: forget it, and build it again once
    // the context is back.
    void Forget() {
        // The names died with the context, so the cache is emptied with a deleter that does
        // nothing. Pictures and texts are uploaded again when they are next drawn.
        textures.Clear([](GLuint) {});
        batchVerts.clear();
        batchIndices.clear();
        program = vbo = ibo = white = 0;
    }

    // Expects w * h * 4 bytes of straight-alpha RGBA and uploads a premultiplied copy. Adding 127
    // rounds to nearest: red 200 at alpha 128 becomes (25600 + 127) / 255 = 100. It changes the
    // bound texture, which Flush sets again before it draws.
    GLuint MakeTexture(int w, int h, const uint8_t* rgba) {
        upload.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < upload.size(); i += 4) {
            const unsigned a = rgba[i + 3];
            upload[i + 0] = static_cast<uint8_t>((rgba[i + 0] * a + 127) / 255);
            upload[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
            upload[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
            upload[i + 3] = static_cast<uint8_t>(a);
        }
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, upload.data());
        // WebGL 1 samples a texture whose sides are not powers of two only with clamped edges and
        // a filter without mipmaps; otherwise it reads as black. Pictures and text runs come in
        // any size.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return tex;  // the batch binds its own texture when it is drawn
    }

    // Must run before anything the gathered triangles depend on changes: the scissor, or a texture
    // about to be deleted. An empty batch costs no draw call.
    void Flush() {
        if (batchIndices.empty()) return;
        glBindTexture(GL_TEXTURE_2D, batchTex);
        // Additive drawing adds colour and leaves the canvas's alpha as it was. The normal blend
        // uses GL_ONE for the source because its colour is already multiplied by alpha.
        if (batchAdditive)
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batchVerts.size() * sizeof(WebVertex)),
                     batchVerts.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batchIndices.size() * sizeof(uint16_t)),
                     batchIndices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        ++calls;
        batchVerts.clear();
        batchIndices.clear();
    }

    // Adds the mesher's verts and indices to the batch, drawn with `tex`.
    void Append(GLuint tex, bool additive) {
        // A mesh larger than a whole batch is left out, not split.
        if (verts.empty() || verts.size() > kMaxBatchVertices) return;
        // With 65000 vertices gathered, a mesh of 600 would make 65600, over the limit, so the
        // batch is drawn first and the mesh starts a new one at index 0.
        if (tex != batchTex || additive != batchAdditive ||
            batchVerts.size() + verts.size() > kMaxBatchVertices) {
            Flush();
            batchTex = tex;
            batchAdditive = additive;
        }
        // The mesh's indices count from its own first vertex, so they are shifted: after 4
        // gathered vertices a quad's 0, 1, 2 become 4, 5, 6. The check above keeps the sum within
        // 16 bits.
        const auto base = static_cast<uint16_t>(batchVerts.size());
        batchVerts.insert(batchVerts.end(), verts.begin(), verts.end());
        for (int i : indices) batchIndices.push_back(static_cast<uint16_t>(base + i));
    }

    void SubmitShape(bool additive) { Append(white, additive); }

    // A texture on the rectangle (x, y, w, h) turned by `degrees` about (px, py), texture
    // coordinates 0..u1 across, tinted by `color`.
    void Quad(GLuint tex, float x, float y, float w, float h, float px, float py, float degrees,
              float u1, Color color) {
        // The rectangle is already in canvas pixels, hence the scale of 1. Each corner is taken
        // relative to the pivot before it is turned, and the corners run clockwise from the top
        // left.
        const mesh::Placement at = mesh::MakePlacement({px, py}, degrees, 1, 1);
        const auto c = mesh::ToRgba8(color);
        auto v = [&](float lx, float ly, float u, float t) {
            Vec2 p = at({x + lx - px, y + ly - py});
            return WebVertex{{p.x, p.y}, {c.r, c.g, c.b, c.a}, {u, t}};
        };
        verts = {v(0, 0, 0, 0), v(w, 0, u1, 0), v(w, h, u1, 1), v(0, h, 0, 1)};
        indices = {0, 1, 2, 0, 2, 3};
        Append(tex, false);
    }

    static void DropTexture(GLuint tex) { glDeleteTextures(1, &tex); }

    GLuint PictureTexture(const std::shared_ptr<Picture>& pic) {
        return textures.ForPicture(
            pic, [this](const Picture& p) { return MakeTexture(p.width, p.height, p.rgba.data()); },
            // A stale texture may still be in the batch: the batch is drawn first.
            [this](GLuint tex) {
                Flush();
                DropTexture(tex);
            });
    }

    void DrawImage(const DrawCmd& c) {
        if (!c.picture) return;
        float f = std::clamp(c.fillAmount, 0.f, 1.f);
        if (f <= 0 || c.size.x <= 0 || c.size.y <= 0) return;
        GLuint tex = PictureTexture(c.picture);
        if (!tex) return;
        const Picture& pic = *c.picture;
        const mesh::ImageQuad q = mesh::PlaceImage(c, pic.width, sx, sy);
        // The share of the picture's width that is shown: 50 source pixels of a picture 200 wide
        // give 0.25.
        const float u1 = static_cast<float>(q.srcW) / static_cast<float>(pic.width);
        if (mesh::Shaded(c)) {
            // The grid's a and b run over the visible part, measured from the centre in list
            // units. For a width of 100 filled to 0.5, a = 1 lands at -50 + 100 * 0.5 = 0, so the
            // right half stays empty while the left edge keeps its place.
            float hw = c.size.x / 2, hh = c.size.y / 2;
            mesh::Placement at = mesh::MakePlacement(c.center, c.rotation, sx, sy);
            ShadedTextureGrid(u1, c, [&](float a, float b) {
                return at({-hw + 2 * hw * f * a, -hh + 2 * hh * b});
            });
            Append(tex, c.shine);
            return;
        }
        Quad(tex, q.x, q.y, q.w, q.h, q.x + q.pivotX, q.y + q.pivotY, c.rotation, u1, c.color);
    }

    GlyphRasterizer* Font(bool wantBold) {
        // The flag is set before the files are read, so a missing font is tried and logged once,
        // not on every text of every frame.
        if (!fontsTried) {
            fontsTried = true;
            std::string why;
            regular = GlyphRasterizer::FromFile(regularFont, &why);
            if (!regular) Log::Error("text is not drawn: " + why);
            bold = GlyphRasterizer::FromFile(boldFont, &why);
            if (!bold) Log::Warning("bold text is drawn regular: " + why);
        }
        return wantBold && bold ? bold.get() : regular.get();
    }

    const mesh::PresenterTextures<GLuint>::Text* TextTexture(const DrawCmd& c, int px,
                                                             int wrapWidth) {
        // The function runs to fill a cache entry. When the font is missing or Render fails it
        // sets no texture, and DrawText checks for that.
        return &textures.ForText(c, px, wrapWidth, [&](int align, auto& e) {
            GlyphRasterizer::Run run;
            GlyphRasterizer* font = Font(c.bold);
            if (!font || !font->Render(c.text, px, wrapWidth, align, run)) return;
            e.tex = MakeTexture(run.width, run.height, run.rgba.data());
            e.w = run.width;
            e.h = run.height;
        });
    }

    // Whether the text at px pixels fits a box boxW x boxH, as the desktop's presenter judges
    // it: one line within both (bold letters stand out a little past their advance), wrapped
    // lines within its height.
    bool Fits(const DrawCmd& c, int px, int wrapWidth, int boxW, int boxH) {
        GlyphRasterizer* font = Font(c.bold);
        // Without a font there is nothing to measure, so any size is accepted.
        if (!font) return true;
        const GlyphRasterizer::Size size = font->Measure(c.text, px, wrapWidth);
        // The margin is a whole number of pixels: 3 at 36 px, and none below 12 px.
        if (wrapWidth == 0) return size.width + px / 12 <= boxW && size.height <= boxH;
        return size.height <= boxH;
    }

    void DrawText(const DrawCmd& cmd) {
        DrawCmd copy;
        // The result may refer to copy, so copy has to live as long as c does.
        const DrawCmd& c = mesh::UpToNul(cmd, copy);
        if (c.text.empty()) return;
        const int wrapWidth = mesh::TextWrapWidth(c, sx);
        const int px =
            FittedPixels(c, mesh::TextPixels(c, sy), wrapWidth,
                         [&](int p, int w, int h) { return Fits(c, p, wrapWidth, w, h); });
        const auto* t = TextTexture(c, px, wrapWidth);
        if (!t || !t->tex) return;
        float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
        const mesh::TextQuad q = mesh::PlaceText(c, sx, sy, tw, th);
        if (mesh::Shaded(c)) {
            // The run is rendered at its final pixel size, so tw and th are canvas pixels already
            // and the placement only turns them.
            mesh::Placement at = mesh::MakePlacement({q.cx, q.cy}, c.rotation, 1, 1);
            ShadedTextureGrid(1, c, [&](float a, float b) {
                return at({q.x - q.cx + tw * a, q.y - q.cy + th * b});
            });
            Append(t->tex, c.shine);
            return;
        }
        Quad(t->tex, q.x, q.y, q.w, q.h, q.cx, q.cy, c.rotation, 1, c.color);
    }

    void SetClip(const DrawCmd& c) {
        if (!c.clipped) {
            if (clipOn) {
                Flush();
                glDisable(GL_SCISSOR_TEST);
            }
            clipOn = false;
            return;
        }
        int r[4];
        ClipPixels(c, r);
        if (clipOn && std::equal(r, r + 4, clipNow)) return;
        // The gathered triangles belong to the previous clip and are drawn before it changes.
        Flush();
        std::copy(r, r + 4, clipNow);
        // On a canvas 600 high, a clip at y = 100 with height 50 gets the scissor row 600 - 150 =
        // 450.
        glEnable(GL_SCISSOR_TEST);
        // The canvas's rows count from the bottom.
        glScissor(r[0], outH - (r[1] + r[3]), r[2], r[3]);
        clipOn = true;
    }

    void Draw(const DrawList& list) {
        if (lost || !program) return;
        emscripten_webgl_make_context_current(context);
        textures.NextFrame();
        calls = 0;
        // Read on every frame because the canvas can be resized between frames. The minimum of 1
        // keeps the divisions below defined.
        emscripten_webgl_get_drawing_buffer_size(context, &outW, &outH);
        outW = std::max(outW, 1);
        outH = std::max(outH, 1);
        sx = list.width > 0 ? static_cast<float>(outW) / list.width : 1.f;
        sy = list.height > 0 ? static_cast<float>(outH) / list.height : 1.f;
        glViewport(0, 0, outW, outH);
        // Maps pixels to clip space: on a canvas 800 wide, x = 0 gives -1 and x = 800 gives 800 *
        // 2 / 800 - 1 = 1.
        glUniform2f(uScale, 2.f / static_cast<float>(outW), 2.f / static_cast<float>(outH));
        // glClear obeys the scissor, so a clip left on would leave part of the old frame
        // uncleared.
        glDisable(GL_SCISSOR_TEST);
        const Color bg = list.clearColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // No texture has the name 0, so the frame's first Append sets the batch's texture and
        // blend.
        batchTex = 0;

        clipOn = false;
        DrawCommands(list);
        Flush();
        if (clipOn) glDisable(GL_SCISSOR_TEST);
        // Comes after the last Flush, so no waiting triangle uses a texture that is deleted here.
        textures.Evict(&DropTexture);
    }

    static EM_BOOL OnContextLost(int, const void*, void* user) {
        auto* impl = static_cast<Impl*>(user);
        impl->lost = true;
        impl->Forget();
        Log::Warning("the page lost its drawing context; waiting for it to come back");
        return EM_TRUE;  // keeps it restorable
    }

    static EM_BOOL OnContextRestored(int, const void*, void* user) {
        auto* impl = static_cast<Impl*>(user);
        emscripten_webgl_make_context_current(impl->context);
        std::string why;
        // The fonts live in ordinary memory and are kept; only the GL objects are made again.
        impl->lost = !impl->Init(&why);
        if (impl->lost)
            Log::Error("the drawing context came back but cannot be used: " + why);
        else
            Log::Info("the drawing context is back");
        return EM_TRUE;
    }
};

WebGlPresenter::WebGlPresenter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebGlPresenter::~WebGlPresenter() {
    if (impl_ && impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

std::unique_ptr<WebGlPresenter> WebGlPresenter::Create(const std::string& canvas,
                                                       const std::string& regularFont,
                                                       const std::string& boldFont,
                                                       std::string* why) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    // The browser need not keep the last image, which suits Draw since it repaints the whole
    // canvas.
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(canvas.c_str(), &attrs);
    if (ctx <= 0) {
        if (why) *why = "this browser gives the page no WebGL";
        return nullptr;
    }
    emscripten_webgl_make_context_current(ctx);
    auto impl = std::make_unique<Impl>();
    impl->context = ctx;
    impl->regularFont = regularFont;
    impl->boldFont = boldFont;
    if (!impl->Init(why)) {
        // Impl does not destroy its context itself; the presenter's destructor does, and no
        // presenter exists yet.
        emscripten_webgl_destroy_context(ctx);
        return nullptr;
    }
    // The callbacks keep this address. It stays valid when the unique_ptr is moved, as the Impl
    // itself does not move.
    Impl* raw = impl.get();
    emscripten_set_webglcontextlost_callback(canvas.c_str(), raw, EM_FALSE, &Impl::OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas.c_str(), raw, EM_FALSE,
                                                 &Impl::OnContextRestored);
    return std::unique_ptr<WebGlPresenter>(new WebGlPresenter(std::move(impl)));
}

void WebGlPresenter::Draw(const DrawList& list) {
    impl_->Draw(list);
}
size_t WebGlPresenter::cachedPictures() const {
    return impl_->textures.pictures();
}
size_t WebGlPresenter::cachedTexts() const {
    return impl_->textures.texts();
}
int WebGlPresenter::drawCalls() const {
    return impl_->calls;
}
GlyphRasterizer* WebGlPresenter::font(bool bold) {
    return impl_->Font(bold);
}

}  // namespace jam
