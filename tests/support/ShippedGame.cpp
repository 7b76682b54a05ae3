/*
 * Starts the game through the shell, waits for it to exit, then decodes the frame it saved;
 * scripts are written to disk before the run that reads them.
 */
#include "support/ShippedGame.h"

#include <stb_image.h>  // implemented by Debian's compiled stb library
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace gs::test {

Screenshot::Screenshot(const std::filesystem::path& file) {
    int channels = 0;
    // Asking for 3 channels converts grey or RGBA files too, which keeps the three-byte step in
    // At() right.
    mPixels.reset(stbi_load(file.c_str(), &mWidth, &mHeight, &channels, 3));
}

void Screenshot::Free::operator()(unsigned char* pixels) const {
    stbi_image_free(pixels);
}

int ShippedGame::Run(const std::string& options) const {
    const std::filesystem::path exe = std::filesystem::path(GS_TEST_BINARY_DIR) / "gearstack";
    const std::string command = exe.string() + " --data-dir " + DataDir().string() + " --log " +
                                File("run.log").string() + " " + options + " >/dev/null 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
}

Screenshot ShippedGame::Shot(const std::string& name, const std::string& options) const {
    // An empty path opens no file, so the caller gets a Screenshot whose Loaded() is false.
    if (Run(options + " --screenshot " + File(name).string()) != 0) return Screenshot({});
    return Screenshot(File(name));
}

std::string ShippedGame::Script(const std::string& name, const std::string& text) const {
    return "--input-script " + Write(name, text).string();
}

std::filesystem::path ShippedGame::Write(const std::string& name, const std::string& text) const {
    std::filesystem::path file = File(name);
    // The temporary stream closes at the semicolon, so the text is flushed before the path is
    // returned.
    std::ofstream(file) << text;
    return file;
}

}  // namespace gs::test
