// Texture requests and effect parameters through the platform's render
// context and the texture loader, for the code that draws.
#pragma once
#include <memory>
#include <string>

class Texture;

// Asks the texture loader for a texture (with path translation).
void loadTexture(std::shared_ptr<Texture>& out, const std::string& path,
                 std::shared_ptr<Texture>* holder = nullptr, int levels = 0);
// The same with the path used unchanged and no size limit.
void loadTextureRaw(std::shared_ptr<Texture>& out, const std::string& path);
bool setEffectTexture(const std::string& name, std::shared_ptr<Texture> texture);
// Slot 0-2 bind "samplerTex1" to "samplerTex3"; any other slot "samplerTex".
void setSamplerTexture(int slot, std::shared_ptr<Texture> texture);
void setShaderMatrix(const char* name, const float* m);
void setShaderBool(const char* name, bool v);
void setShaderFloat(const char* name, float v);
void setShaderFloatArray(const char* name, const float* v, int count);
void setShaderInt(const char* name, int v);
bool getShaderFloat2(const char* name, float out[2]);

namespace d3d9 {
struct Vertex;
}
using Vertex = d3d9::Vertex;
class Mesh;
// A new mesh holding the vertices as quads (null without a render context,
// or when n is not a whole number of quads); the caller owns it.
std::unique_ptr<Mesh> makeQuadMesh(const Vertex vertices[4]);
std::unique_ptr<Mesh> makeMesh(const Vertex* vertices, int n);

void setFadeAlpha(float v);
void resetFadeAlpha();
void setFadeColor(float v);
void resetFadeColor();
