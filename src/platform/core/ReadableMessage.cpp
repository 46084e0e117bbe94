/*
 * Turns a technical error text into a Portuguese explanation for the user. Each kind of fault is a
 * list of signs and an explanation. The first kind in table order with a sign found anywhere in
 * the text, ignoring case, decides the explanation, and the trimmed original text is appended as
 * technical detail. Text that matches no sign comes back unchanged.
 */
#include "core/ReadableMessage.h"

#include <QStringList>
#include <vector>

namespace kobri {

namespace {

/// A kind of fault: the texts that give it away (any one, without regard to case) and what it means to the user.
struct Meaning {
    QStringList signs;
    QString text;
};

const std::vector<Meaning>& meanings()
{
    // Built once, on the first call. Order decides ties: a text with both "disk I/O error" and
    // "ORA-00942" gets the disk explanation, because that entry comes first.
    static const std::vector<Meaning> all = {
        {{QStringLiteral("database disk image is malformed"), QStringLiteral("file is not a database"),
          QStringLiteral("ORA-01578")},
         QStringLiteral("O arquivo do banco de dados está danificado ou não é um banco de dados. Restaure a cópia de "
                        "segurança mais recente ou avise o suporte.")},
        {{QStringLiteral("database or disk is full"), QStringLiteral("disk I/O error")},
         QStringLiteral("Não foi possível gravar ou ler o disco: falta espaço livre, o arquivo passou do tamanho "
                        "máximo permitido ou o dispositivo falhou. Libere espaço ou confira o disco, e repita a "
                        "operação.")},
        {{QStringLiteral("ORA-00942")},
         QStringLiteral("O banco de dados não tem uma tabela que o sistema usa: é o banco de outro sistema ou de "
                        "outra versão, ou o usuário não tem acesso a ela. Confira o banco informado ou avise o "
                        "suporte.")},
        {{QStringLiteral("unable to open database file"), QStringLiteral("attempt to write a readonly database")},
         QStringLiteral("Não foi possível abrir o arquivo do banco de dados: falta permissão no arquivo ou na pasta "
                        "dele, ou o disco não está acessível. Peça acesso ao administrador ou use outro arquivo.")},
        {{QStringLiteral("server closed the connection unexpectedly"), QStringLiteral("terminating connection"),
          QStringLiteral("no connection to the server"), QStringLiteral("could not receive data from server"),
          QStringLiteral("could not send data to server"), QStringLiteral("ORA-03113"), QStringLiteral("ORA-03114")},
         QStringLiteral("A conexão com o servidor de banco de dados caiu no meio da operação. Verifique se o servidor "
                        "está no ar e a rede, e repita a operação.")},
        {{QStringLiteral("statement timeout")},
         QStringLiteral("O comando passou do tempo máximo que o servidor de banco de dados permite. Reduza o período "
                        "ou os filtros, ou peça ao administrador do banco um tempo maior.")},
        {{QStringLiteral("deadlock detected"), QStringLiteral("ORA-00060")},
         QStringLiteral("Esta operação e outra, feita ao mesmo tempo no banco de dados, esperavam uma pela outra "
                        "(deadlock), e o servidor interrompeu esta. Repita a operação em alguns instantes.")},
        {{QStringLiteral("std::bad_alloc"), QStringLiteral("out of memory")},
         QStringLiteral("Faltou memória para concluir a operação. Feche outros programas ou reduza o período e os "
                        "filtros, e repita.")},
        {{QStringLiteral("Oracle dialect:"), QStringLiteral("PLS-00103"), QStringLiteral("ORA-00900"),
          QStringLiteral("ORA-00907"), QStringLiteral("ORA-00936")},
         QStringLiteral("O comando SQL tem um erro ou usa algo que o banco de dados não sabe executar. Corrija o "
                        "comando ou avise o suporte.")},
    };
    return all;
}

} // namespace

QString readableMessage(const QString& technical)
{
    for (const Meaning& meaning : meanings()) {
        for (const QString& sign : meaning.signs) {
            // A substring test, so a code such as "ORA-00060" matches anywhere inside a longer
            // driver message, and "DEADLOCK DETECTED" matches "deadlock detected".
            if (technical.contains(sign, Qt::CaseInsensitive))
                return meaning.text + QStringLiteral("\nDetalhe técnico: ") + technical.trimmed();
        }
    }
    // Text that matches nothing, the empty string included, is returned as is and not trimmed.
    return technical;
}

} // namespace kobri
