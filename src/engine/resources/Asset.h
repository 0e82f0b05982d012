#pragma once
// Asset types every package shares: the base, text assets, and AssetRef<T> (a resource path
// field that loads on first use).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Fields.h"

namespace engine {

namespace detail {
// Defined in Resources.h; a template so that AssetRef needs only this declaration.
template <class T> std::shared_ptr<T> LoadAssetOf(std::string_view path);
}  // namespace detail

class Asset {
public:
  virtual ~Asset() = default;
  // The resource path it was loaded under ("Configs/LevelCfg").
  const std::string& path() const { return m_path; }
  void setPath(std::string p) { m_path = std::move(p); }

private:
  std::string m_path;
};

// Text resource: Resources/<path>.json or .txt, read as UTF-8 bytes.
class TextAsset : public Asset {
public:
  explicit TextAsset(std::string text) : m_text(std::move(text)) {}
  const std::string& text() const { return m_text; }

private:
  std::string m_text;
};

// A field holding a resource path, loading the asset on first get().
template <class T> class AssetRef {
public:
  AssetRef() = default;
  AssetRef(std::string path) : m_path(std::move(path)) {}

  const std::string& path() const { return m_path; }
  void setPath(std::string p) {
    m_path = std::move(p);
    m_asset.reset();
  }
  bool empty() const { return m_path.empty(); }
  // The loaded asset, or null when the path is empty, missing or refused.
  std::shared_ptr<T> get() const;
  T* operator->() const { return get().get(); }
  explicit operator bool() const { return get() != nullptr; }

private:
  std::string m_path;
  mutable std::shared_ptr<T> m_asset;
};

template <class T> struct FieldTraits<AssetRef<T>> {
  static FieldRef Make(AssetRef<T>& r) {
    return FieldRef{ResourceField{const_cast<std::string*>(&r.path()), std::type_index(typeid(T)), &r,
                                  [](void* p) { static_cast<AssetRef<T>*>(p)->setPath(static_cast<AssetRef<T>*>(p)->path()); }}};
  }
};

}  // namespace engine

namespace engine {

template <class T> std::shared_ptr<T> AssetRef<T>::get() const {
  if (!m_asset && !m_path.empty()) m_asset = detail::LoadAssetOf<T>(m_path);
  return m_asset;
}

}  // namespace engine

#include "engine/resources/Resources.h"
