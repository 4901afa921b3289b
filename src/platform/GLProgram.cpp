/*
 * Keeps shader programs and their uniform values as plain records, without compiling anything. A
 * program holds its two file names and its attribute bindings; a state holds a program and stores
 * values by uniform location. Locations come from one name table shared by all programs, and the
 * float and two-component setters widen their value to four components.
 */
#include "platform/GLProgram.h"

#include <mutex>

namespace platform {

std::shared_ptr<GLProgram> GLProgram::createWithFilenames(const std::string& vertexFile,
                                                          const std::string& fragmentFile) {
    auto program = std::make_shared<GLProgram>();
    program->m_vertexFile = vertexFile;
    program->m_fragmentFile = fragmentFile;
    return program;
}

// Returns the name's position in the list, adding it if new: the first name asked for gets 0, the
// next 1. Names are never removed, so a location stays valid for the whole process.
int GLProgram::getUniformLocation(const std::string& name) {
    // Names are few (the shaders' handful), so a list in order of first use is enough.
    static std::mutex mutex;
    static std::vector<std::string> names;
    std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

// Binding a name again overwrites its index, so each name appears once.
void GLProgram::bindAttribLocation(const std::string& name, int index) {
    for (auto& attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = index;
            return;
        }
    }
    m_attributes.emplace_back(name, index);
}

int GLProgram::getAttribLocation(const std::string& name) const {
    for (const auto& attribute : m_attributes)
        if (attribute.first == name) return attribute.second;
    // The name was never bound.
    return -1;
}

bool GLProgram::link() {
    // Linking succeeds when both file names are given; the files are not opened.
    m_linked = !m_vertexFile.empty() && !m_fragmentFile.empty();
    return m_linked;
}

std::shared_ptr<GLProgramState> GLProgramState::create(std::shared_ptr<GLProgram> program) {
    auto state = std::make_shared<GLProgramState>();
    state->m_program = std::move(program);
    return state;
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    setUniformVec4(GLProgram::getUniformLocation(name), value);
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    setUniformVec4(name, Vec4{value, 0, 0, 0});
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    setUniformVec4(name, Vec4{value.x, value.y, 0, 0});
}

bool GLProgramState::getUniformVec4(const std::string& name, Vec4* out) const {
    return getUniformVec4(GLProgram::getUniformLocation(name), out);
}

}  // namespace platform
