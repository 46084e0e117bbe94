/*
 * Loads the plug-in with dlopen and fills the five public function pointers by name. The first
 * missing export stops construction with an error, and the destructor unloads the library.
 */
#include "PluginLibrary.h"

#include "core/Error.h"

#include <dlfcn.h>

PluginLibrary::PluginLibrary(const QString& path)
{
    // RTLD_NOW resolves every undefined symbol at load, so a missing dependency fails here.
    // RTLD_LOCAL keeps the plug-in's symbols out of later lookups by other libraries.
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw kobri::Error(QStringLiteral("Não foi possível carregar %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    resolve(DBSync, "DBSync");
    resolve(LibExit, "LibExit");
    resolve(Ex_F_ConsultaCargasExpedidas, "Ex_F_ConsultaCargasExpedidas");
    resolve(ex_impressao_frete_ctrc_quorvel, "ex_impressao_frete_ctrc_quorvel");
    resolve(ex_Impressao_Frete_CTRC_Dastrine, "ex_Impressao_Frete_CTRC_Dastrine");
}

PluginLibrary::~PluginLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

template <class F> void PluginLibrary::resolve(F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(m_handle, name));
    if (!function)
        throw kobri::Error(QStringLiteral("A biblioteca não exporta %1").arg(QString::fromLatin1(name)));
}
