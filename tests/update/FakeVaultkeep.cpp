// A stand-in for Vaultkeep that the updater's tests install below the root: it records its
// working folder and its arguments, one a line, in "Vaultkeep.args" beside itself.
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path self = fs::absolute(argv[0]);
    const fs::path out = self.parent_path() / "Vaultkeep.args";
    const fs::path temp = self.parent_path() / "Vaultkeep.args.tmp";
    {
        std::ofstream f(temp, std::ios::binary);
        f << fs::current_path().string() << '\n';
        for (int i = 1; i < argc; ++i)
            f << argv[i] << '\n';
    }
    fs::rename(temp, out);
    return 0;
}
