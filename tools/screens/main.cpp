// Paints the screens and menu pictures into a data directory.
//   lv-screens [--as-painted] SOURCE_DIR DATA_DIR [PREVIEW_DIR]
// SOURCE_DIR holds font.txt and icons.art; the pictures land below DATA_DIR
// (menu/..., tiles/back.png). With PREVIEW_DIR it also writes there
// mock-menu.png, the menu as the game composes it over boards of plain
// squares, font.png, every glyph of the font, and palette.txt, what the
// palettes made for the 16-bit screen change on it. --as-painted writes the
// pictures in all their colours and at full size instead, to compare with.
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>

#include "screenPalette.h"
#include "screens.h"
#include "toolMain.h"

namespace {

// What the pictures as shipped change against them as painted, on the screen.
void reportPalettes(std::ostream& report, const std::vector<screens::Picture>& painted,
                    const std::vector<screens::Picture>& pictures) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const art::Image& was = painted[i].image;
        const art::Image& is = pictures[i].image;
        if (was.width != is.width || was.height != is.height) {
            report << pictures[i].path << ": " << was.width << " x " << was.height << " trimmed to " << is.width
                   << " x " << is.height << " (only clear pixels cut)\n";
            continue;
        }
        // For a picture kept in full colour, what a palette would have cost it.
        const bool kept = art::differenceOn16BitScreen(was, is).coloursB > 256;
        const art::ScreenDifference d = art::differenceOn16BitScreen(was, kept ? art::paletteFor16BitScreen(was) : is);
        report << pictures[i].path << ": " << d.coloursA << " colours on the 16-bit screen; "
               << (kept ? "kept in full colour, a palette would show " : "its palette shows ") << d.changed << " of "
               << was.pixels.size() << " pixels differently, by " << d.largest << " of 255 at most, PSNR "
               << std::fixed << std::setprecision(1) << d.psnr << " dB\n"
               << std::defaultfloat;
    }
}

} // namespace

int main(int argc, char** argv) {
    return tool::run("lv-screens", "usage: lv-screens [--as-painted] SOURCE_DIR DATA_DIR [PREVIEW_DIR]\n", [&] {
        const bool asPainted = argc > 1 && std::strcmp(argv[1], "--as-painted") == 0;
        if (asPainted) {
            --argc;
            ++argv;
        }
        if (argc != 3 && argc != 4) throw tool::cUsageError("a source and a data directory, maybe a preview one");
        const screens::Sources sources = screens::loadSources(argv[1]);
        const std::vector<screens::Picture> pictures =
            asPainted ? screens::paintAsDrawn(sources) : screens::paintAll(sources);
        const std::filesystem::path data(argv[2]);
        for (const screens::Picture& p : pictures) {
            const std::filesystem::path out = data / p.path;
            std::filesystem::create_directories(out.parent_path());
            art::writePng(out.string(), p.image);
        }
        if (argc == 4) {
            std::filesystem::create_directories(argv[3]);
            const std::filesystem::path preview(argv[3]);
            art::writePng((preview / "mock-menu.png").string(), screens::mockMenu(pictures));
            art::writePng((preview / "font.png").string(), screens::fontSpecimen(sources.font));
            std::ofstream report(preview / "palette.txt");
            reportPalettes(report, screens::paintAsDrawn(sources), pictures);
        }
        return 0;
    });
}
