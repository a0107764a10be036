#pragma once
// Ficha_Documentos_Casas: the files attached to a property (its folder under
// documentos/casas), added under a title, listed, opened and deleted.

#include "core/ficha_documentos.h"
#include "data/traspasos_casas.h"
#include "properties/documentos_casas_datos.h"

namespace velmora {

class Ficha_Documentos_Casas : public Ficha_Documentos {
    Q_OBJECT
public:
    explicit Ficha_Documentos_Casas(QWidget* padre = nullptr)
        : Ficha_Documentos(QStringLiteral("Ficha_Documentos_Casas"), padre)
    {}

    void listar_documentos_casa() { listar_documentos_ficha(); }

protected:
    QString id_ficha() const override { return g_casas.id_casa_seleccionada; }
    QString subcarpeta() const override { return SUBCARPETA_DOCUMENTOS_CASAS; }
    QString aviso_sin_ficha() const override
    {
        return QStringLiteral("No se ha encontrado el identificador del inmueble.");
    }
};

} // namespace velmora
