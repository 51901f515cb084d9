// Renders the product sheet's photographs from the products' own templates, as the sheet
// shows the model: each line of a table names the picture, the template, the messages its
// variant components are sent (a finish, an accessory, a call), the view and the
// background. The output is committed under content/textures/sheet/.
//
//   render_photos [--content DIR] [--out DIR] TABLE [FILE...]
//
// With FILE arguments only those lines are drawn. TABLE lines, fields separated by tabs:
//   file        output file name, e.g. fotoQEX_negro.png
//   template    the template's content path, e.g. resources/modeloQEX.json
//   messages    messages sent to the model's root one after the other, separated by ",",
//               or "-"; each is followed by half a second of frames (a call shows its page)
//   view        front | left | right: straight on, or 32 degrees round towards that side
//   background  studio (light grey, lit from above) | wall (a painted wall, the device
//               small on it, as mounted)
//   size        WIDTHxHEIGHT in pixels
// "#" starts a comment line; blank lines are skipped.

#include "CardPictures.h"

#include "app/Registration.h"

#include "backends/desktop/PngEncoder.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Photo {
    std::string file;
    std::string templatePath;
    std::vector<std::string> messages;
    std::string view;
    std::string background;
    int width = 0;
    int height = 0;
    int line = 0;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep)) {
        out.push_back(item);
    }
    return out;
}

bool readTable(const std::filesystem::path& table, std::vector<Photo>& photos) {
    std::ifstream in(table);
    if (!in) {
        std::fprintf(stderr, "render_photos: cannot read %s\n", table.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto f = split(line, '\t');
        Photo p;
        p.line = number;
        int w = 0, h = 0;
        if (f.size() != 6 || std::sscanf(f[5].c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 ||
            w > 4096 || h > 4096 || (f[3] != "front" && f[3] != "left" && f[3] != "right") ||
            (f[4] != "studio" && f[4] != "wall")) {
            std::fprintf(stderr,
                         "render_photos: %s:%d: expected file, template, messages, "
                         "front|left|right, studio|wall and WxH separated by tabs\n",
                         table.c_str(), number);
            ok = false;
            continue;
        }
        p.file = f[0];
        p.templatePath = f[1];
        if (f[2] != "-") {
            p.messages = split(f[2], ',');
        }
        p.view = f[3];
        p.background = f[4];
        p.width = w;
        p.height = h;
        photos.push_back(std::move(p));
    }
    return ok;
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The background, linear 0..1 RGB per pixel: a studio sweep (light at the top, a soft pool
// of light behind the model) or a painted wall lit from the upper left.
glm::vec3 backgroundAt(const std::string& kind, float u, float v) {
    if (kind == "studio") {
        const glm::vec3 top{0.93f, 0.94f, 0.95f};
        const glm::vec3 bottom{0.80f, 0.81f, 0.83f};
        glm::vec3 c = glm::mix(top, bottom, smooth(v));
        const float d = std::hypot((u - 0.5f) * 1.4f, v - 0.45f);
        return glm::min(c + glm::vec3(0.05f) * (1.0f - smooth(d / 0.6f)), glm::vec3(1.0f));
    }
    const glm::vec3 wall{0.86f, 0.82f, 0.75f};
    const float light = 1.04f - 0.16f * smooth(std::hypot(u - 0.2f, v - 0.1f) / 1.1f);
    // A faint plaster grain, the same for every run.
    const auto grain =
        float((std::uint32_t(u * 7919.0f) * 2654435761u ^ std::uint32_t(v * 6007.0f) * 40503u) %
              1000u) /
        1000.0f;
    return glm::min(wall * light + glm::vec3((grain - 0.5f) * 0.012f), glm::vec3(1.0f));
}

// The model's picture (straight alpha) laid over the background.
std::shared_ptr<rt::Texture> compose(const rt::Texture& model, const std::string& background) {
    const std::uint32_t w = model.width();
    const std::uint32_t h = model.height();
    std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const glm::vec4 m = glm::vec4(model.pixel(x, y)) / 255.0f;
            const glm::vec3 b = backgroundAt(background, (float(x) + 0.5f) / float(w),
                                             (float(y) + 0.5f) / float(h));
            const glm::vec3 c = glm::vec3(m) * m.a + b * (1.0f - m.a);
            std::uint8_t* p = &out[(std::size_t(y) * w + x) * 4];
            for (int i = 0; i < 3; ++i) {
                p[i] = std::uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            }
            p[3] = 255;
        }
    }
    return std::make_shared<rt::Texture>("photo", "", w, h, std::move(out));
}

bool draw(cards::CardRenderer& renderer, const Photo& p, const std::filesystem::path& outDir) {
    rt::Engine& engine = renderer.engine();
    std::string why;
    auto tmpl = std::dynamic_pointer_cast<rt::TemplateAsset>(
        engine.assets()->tryLoad(p.templatePath, rt::AssetKinds::kTemplate, why));
    if (!tmpl) {
        std::fprintf(stderr, "render_photos: line %d: no template %s: %s\n", p.line,
                     p.templatePath.c_str(), why.c_str());
        return false;
    }
    rt::SceneObject* model = engine.instantiate(tmpl->root());
    // The model as the sheet shows it: standing upright, its variant components started
    // with their defaults, then the line's messages, each given half a second.
    model->transform().localPosition = glm::vec3(0.0f);
    for (int i = 0; i < 2; ++i) {
        engine.step(1.0 / 30.0);
    }
    for (const std::string& message : p.messages) {
        if (rt::sendMessage(*model, message) == 0) {
            std::fprintf(stderr, "render_photos: line %d: no component of %s takes \"%s\"\n",
                         p.line, p.templatePath.c_str(), message.c_str());
            renderer.remove(model);
            return false;
        }
        for (int i = 0; i < 15; ++i) {
            engine.step(1.0 / 30.0);
        }
    }
    cards::PictureOptions options;
    options.width = p.width;
    options.height = p.height;
    options.view.azimuth = p.view == "front" ? 0.0f : p.view == "left" ? 32.0f : -32.0f;
    options.view.elevation = p.view == "front" ? 4.0f : 14.0f;
    options.view.margin = p.background == "wall" ? 0.45f : 0.14f;
    std::string problem;
    auto picture = renderer.render(*model, options, problem);
    renderer.remove(model);
    if (!picture) {
        std::fprintf(stderr, "render_photos: line %d: %s\n", p.line, problem.c_str());
        return false;
    }
    const auto file = outDir / p.file;
    if (!rt::PngEncoder::write(*compose(*picture, p.background), file, problem)) {
        std::fprintf(stderr, "render_photos: cannot write %s: %s\n", file.c_str(), problem.c_str());
        return false;
    }
    std::printf("render_photos: wrote %s (%d x %d)\n", file.c_str(), p.width, p.height);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    std::filesystem::path outDir;
    std::filesystem::path table;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--content" || a == "--out") && i + 1 < argc) {
            (a == "--content" ? content : outDir) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: render_photos [--content DIR] [--out DIR] TABLE "
                                 "[FILE...]\n");
            return 2;
        } else if (table.empty()) {
            table = a;
        } else {
            only.push_back(a);
        }
    }
    if (table.empty()) {
        std::fprintf(stderr, "usage: render_photos [--content DIR] [--out DIR] TABLE [FILE...]\n");
        return 2;
    }
    if (outDir.empty()) {
        outDir = content / "textures" / "sheet";
    }
    std::vector<Photo> photos;
    if (!readTable(table, photos)) {
        return 1;
    }
    app::registerAllClasses();
    std::string problem;
    auto renderer = cards::CardRenderer::create(content, problem);
    if (!renderer) {
        std::fprintf(stderr, "render_photos: no offscreen GL ES 3 context: %s\n", problem.c_str());
        return 1;
    }
    int failures = 0;
    for (const std::string& name : only) {
        if (std::none_of(photos.begin(), photos.end(),
                         [&](const Photo& p) { return p.file == name; })) {
            std::fprintf(stderr, "render_photos: %s is not in %s\n", name.c_str(), table.c_str());
            ++failures;
        }
    }
    for (const Photo& p : photos) {
        if (only.empty() || std::find(only.begin(), only.end(), p.file) != only.end()) {
            failures += !draw(*renderer, p, outDir);
        }
    }
    return failures == 0 ? 0 : 1;
}
