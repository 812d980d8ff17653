/*
 * Compiles two shader bodies, links them into a program and owns that program until destruction,
 * which needs the GL context still current. A failure is logged with the driver's message and
 * leaves no shader or program behind.
 */
#include "gl/gl_program.h"

#include <vector>

#include "platform/log.h"

namespace canopy::desktop {
namespace {

// Starts with a newline to end the version line, which has none of its own. ES fragment shaders
// have no default float precision, so one is set here.
constexpr const char* kPrecision = "\nprecision highp float;\n";

GLuint compile(GLenum stage, const std::string& body) {
    GLuint shader = glCreateShader(stage);
    const std::string source = std::string(kGlslVersion) + kPrecision + body;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still reads as an empty string.
        std::vector<char> info(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        log::error(log::line("shader does not compile: ", info.data()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const std::string& vertexBody, const std::string& fragmentBody) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody);
    // Both stages are compiled before this check, so errors in both show up in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program_, sizeof info, nullptr, info);
        log::error(log::line("shader program does not link: ", info));
        glDeleteProgram(program_);
        // Keeps the destructor from deleting the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

}  // namespace canopy::desktop
