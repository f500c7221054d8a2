// Plays every sound recipe into a WAV file: lv-sounds OUTDIR RECIPE... writes
// OUTDIR/<recipe name>.wav for each.
#include <filesystem>

#include "recipe.h"
#include "synth.h"
#include "toolMain.h"
#include "wav.h"

int main(int argc, char** argv) {
    return tool::run("lv-sounds", "usage: lv-sounds OUTDIR RECIPE...\n", [&] {
        if (argc < 3) throw tool::cUsageError("an output directory and one recipe or more");
        const std::filesystem::path outDir = argv[1];
        std::filesystem::create_directories(outDir);
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path recipe = argv[i];
            const auto samples = synth::render(synth::loadRecipe(recipe.string()));
            synth::writeWav((outDir / recipe.stem()).string() + ".wav", samples, synth::kRate);
        }
        return 0;
    });
}
