// Writes the model templates into a directory (assets/templates), or with --check only says
// which of them differ from what our models make now. Exit 0 when written or all the same.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/model_templates/model_templates.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: model_templates [--check] TEMPLATES_DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    int differing = 0;
    for (const sj::ModelTemplate& t : sj::ModelTemplates()) {
        const std::string path = dir + "/" + t.name + ".json";
        const std::string text = sj::ModelTemplateJson(t);
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) continue;
        if (check) {
            std::printf("%s differs from what the models make now\n", path.c_str());
            ++differing;
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return differing ? 1 : 0;
}
