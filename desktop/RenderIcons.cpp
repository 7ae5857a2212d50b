// render-icons: paints the game's logo at each launcher icon size into a
// freedesktop icon theme tree, OUT/<size>x<size>/apps/<NAME>.png. The window
// icon is painted by the same code, so the desktop shows one picture for both.
#include "content/ui/LogoArt.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Sprite.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icons OUT-DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "render-icons: sizes go from 16 to 1024 pixels; got '%s'\n", argv[i]);
            return 2;
        }
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = out / (edge + "x" + edge) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (name + ".png")).string();
        const auto icon = content::MakeLogoSprite(size);
        if (error || !engine::PngWriter::Write(file, size, size, 4, icon->Pixels().data())) {
            std::fprintf(stderr, "render-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
