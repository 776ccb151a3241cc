#include "import/meshfiles/AssimpReader.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "import/common/ImportError.h"
#include "import/meshfiles/FloatWidening.h"
#include "import/meshfiles/MeshMemory.h"
#include "import/meshfiles/PlyHeader.h"

namespace canopyimport {

namespace {

// A node's placement in the file's frame, in double precision.
struct Placement {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  Vec3 apply(const aiVector3D& p) const {
    const double x = widenFloat(p.x), y = widenFloat(p.y), z = widenFloat(p.z);
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3], m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3],
            m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]};
  }

  // A placement that mirrors turns every face over; its faces are reversed
  // so that the face the file calls the front stays the front.
  bool mirrors() const {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    return det < 0;
  }
};

// The parent's placement followed by the node's own transformation.
Placement compose(const Placement& parent, const aiMatrix4x4& local) {
  const float* row[3] = {&local.a1, &local.b1, &local.c1};
  Placement out;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += parent.m[i][k] * widenFloat(row[k][j]);
      if (j == 3) v += parent.m[i][3];
      out.m[i][j] = v;
    }
  }
  return out;
}

std::string fileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct SceneWalk {
  const aiScene* scene;
  std::string path;            // the mesh file, for messages
  std::string rootNameOfFile;  // Assimp names the root of an OBJ after the file
  MeshSource source;
  int objects = 0;

  void addName(std::vector<std::string>& names, const aiNode* node) const {
    const std::string name = node->mName.C_Str();
    if (name.empty()) return;
    if (node->mParent == nullptr && name == rootNameOfFile) return;
    names.push_back(name);
  }

  void addMesh(const aiNode* node, const aiMesh* mesh, const Placement& placement, int object) {
    MeshPart part;
    addName(part.names, node);
    const std::string meshName = mesh->mName.C_Str();
    if (!meshName.empty() && (part.names.empty() || part.names.front() != meshName)) part.names.push_back(meshName);
    for (const aiNode* up = node->mParent; up != nullptr; up = up->mParent) addName(part.names, up);
    if (mesh->mMaterialIndex < scene->mNumMaterials) {
      aiString material;
      if (scene->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_NAME, material) == AI_SUCCESS) {
        part.material = material.C_Str();
      }
    }
    part.object = object;
    const int partIndex = static_cast<int>(source.parts.size());
    source.parts.push_back(part);

    const bool reverse = placement.mirrors();
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices != 3) {
        ++source.pointsAndLines;  // polygons are triangulated, so these are points and lines
        continue;
      }
      // Assimp passes a face's indices on as the file gives them: an index
      // past the vertices would read memory that is no vertex.
      for (int k = 0; k < 3; ++k) {
        if (face.mIndices[k] >= mesh->mNumVertices) {
          throw ImportError(kExitBadInput, path + ": face " + std::to_string(f + 1) + " names vertex " +
                                               std::to_string(face.mIndices[k]) + " (counting from 0), but " +
                                               (meshName.empty() ? "its mesh" : "mesh '" + meshName + "'") +
                                               " has " + std::to_string(mesh->mNumVertices) + " vertices");
        }
      }
      MeshTriangle t;
      for (int k = 0; k < 3; ++k) t.v[k] = placement.apply(mesh->mVertices[face.mIndices[k]]);
      if (reverse) std::swap(t.v[1], t.v[2]);
      t.part = partIndex;
      source.triangles.push_back(t);
    }
  }

  void walk(const aiNode* node, const Placement& parent) {
    const Placement placement = compose(parent, node->mTransformation);
    if (node->mNumMeshes > 0) {
      const int object = objects++;
      for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        if (node->mMeshes[i] < scene->mNumMeshes) addMesh(node, scene->mMeshes[node->mMeshes[i]], placement, object);
      }
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i) walk(node->mChildren[i], placement);
  }
};

void checkReadable(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw ImportError(kExitBadInput, path + ": is a folder, expected a mesh file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    throw ImportError(kExitBadInput, path + ": cannot open the mesh file: " + std::strerror(errno));
  }
  char byte = 0;
  if (!file.get(byte)) throw ImportError(kExitBadInput, path + ": the mesh file is empty");
}

}  // namespace

MeshSource readMeshWithAssimp(const std::string& path) {
  checkReadable(path);
  requirePlyCountsFit(path);
  requireMemoryForMesh(path);
  Assimp::Importer importer;
  // Triangulation only: it keeps each polygon's winding. No step that joins
  // vertices, makes normals, flips faces or turns the frame left-handed.
  const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
  if (scene == nullptr || scene->mRootNode == nullptr) {
    std::string why = importer.GetErrorString();
    for (char& c : why) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    while (!why.empty() && why.back() == ' ') why.pop_back();
    if (why.empty()) why = "not a mesh Assimp can read";
    // Assimp turns running out of memory into its error text.
    if (why.find("bad_alloc") != std::string::npos) {
      std::error_code ignored;
      const double megabytes = static_cast<double>(std::filesystem::file_size(path, ignored)) / 1e6;
      throw ImportError(kExitBadInput, path + ": out of memory reading the mesh of " +
                                           std::to_string(static_cast<long long>(megabytes + 0.5)) +
                                           " MB: it needs more than the machine or the process's limit (ulimit -v) "
                                           "leaves; split it into parts and import each");
    }
    throw ImportError(kExitBadInput, path + ": cannot read the mesh: " + why);
  }
  SceneWalk walk{scene, path, fileName(path), {}, 0};
  walk.walk(scene->mRootNode, Placement());
  return walk.source;
}

}  // namespace canopyimport
