// What the other subsystems read of the contract tables.

#include "contracts/contratos_servicios.h"
#include "data/base_datos.h"

namespace velmora {

int contratos_de_casa(qint64 id_casa)
{
    return abrir_consulta(QStringLiteral("select count(*) from contratos where id_casa = ?"), {id_casa})
        .valor(0, 0)
        .toInt();
}

} // namespace velmora
