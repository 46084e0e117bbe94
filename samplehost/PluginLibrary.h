#pragma once

#include <QString>
#include <cstdint>

/**
 * @brief The plug-in as the host sees it: loaded by path, its five entry points resolved by name.
 * @throws kobri::Error when the library or one of its exports cannot be found.
 */
class PluginLibrary {
public:
    explicit PluginLibrary(const QString& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void (*DBSync)(std::int32_t, std::uintptr_t, std::int32_t) = nullptr;
    void (*LibExit)() = nullptr;
    void (*Ex_F_ConsultaCargasExpedidas)(std::int32_t, std::uint32_t) = nullptr;
    void (*ex_impressao_frete_ctrc_quorvel)(void*) = nullptr;
    void (*ex_Impressao_Frete_CTRC_Dastrine)(void*) = nullptr;

private:
    template <class F> void resolve(F& function, const char* name);
    void* m_handle = nullptr;
};
