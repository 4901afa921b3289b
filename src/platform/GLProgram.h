#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// A shader program named by its vertex and fragment files. Headless nothing is compiled:
// the program keeps its file names, attribute bindings and link state so that a test can
// tell which program a node draws with.
class GLProgram {
public:
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;

    static std::shared_ptr<GLProgram> createWithFilenames(const std::string& vertexFile,
                                                          const std::string& fragmentFile);

    // The location of a uniform by its name. Headless every program shares one layout, so a
    // name has the same location in all of them and callers may keep it.
    static int getUniformLocation(const std::string& name);
    // The colour factor the sprite programs multiply by, and its location (looked up once).
    static constexpr const char* UNIFORM_NAME_COLOR_MUL = "v_colorMul";
    static int colorMulLocation() {
        static const int location = getUniformLocation(UNIFORM_NAME_COLOR_MUL);
        return location;
    }

    void bindAttribLocation(const std::string& name, int index);
    // -1 when the attribute was not bound.
    int getAttribLocation(const std::string& name) const;
    bool link();
    void updateUniforms() { m_uniformsUpdated = true; }

    const std::string& getVertexFile() const { return m_vertexFile; }
    const std::string& getFragmentFile() const { return m_fragmentFile; }
    bool isLinked() const { return m_linked; }
    bool uniformsUpdated() const { return m_uniformsUpdated; }

private:
    std::string m_vertexFile;
    std::string m_fragmentFile;
    std::vector<std::pair<std::string, int>> m_attributes;
    bool m_linked = false;
    bool m_uniformsUpdated = false;
};

// The uniform values one user of a program draws with.
class GLProgramState {
public:
    static std::shared_ptr<GLProgramState> create(std::shared_ptr<GLProgram> program);

    const std::shared_ptr<GLProgram>& getGLProgram() const { return m_program; }
    // By location (GLProgram::getUniformLocation), as a sprite's draw sets and reads them;
    // the named forms look the location up first.
    void setUniformVec4(int location, const Vec4& value) {
        if (location < 0) return;
        const auto at = static_cast<std::size_t>(location);
        if (at >= m_uniforms.size()) m_uniforms.resize(at + 1);
        Uniform& u = m_uniforms[at];
        if (!u.set) ++m_setCount;
        u.value = value;
        u.set = true;
    }
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    // False when the uniform was never set.
    bool getUniformVec4(int location, Vec4* out) const {
        if (location < 0 || static_cast<std::size_t>(location) >= m_uniforms.size()) return false;
        const Uniform& u = m_uniforms[static_cast<std::size_t>(location)];
        if (!u.set) return false;
        if (out) *out = u.value;
        return true;
    }
    bool getUniformVec4(const std::string& name, Vec4* out) const;
    // How many uniforms were set.
    std::size_t uniformCount() const { return m_setCount; }

private:
    struct Uniform {
        Vec4 value;
        bool set = false;
    };
    std::shared_ptr<GLProgram> m_program;
    std::vector<Uniform> m_uniforms;  // by location
    std::size_t m_setCount = 0;
};

}  // namespace platform
