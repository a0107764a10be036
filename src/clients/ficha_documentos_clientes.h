#pragma once
// Ficha_Documentos_Clientes: the documents a client has handed in, kept as files in
// the client's folder under documentos/clientes (the screen is the core's documents
// screen, on the client in hand, id_cliente_actual).

#include "core/ficha_documentos.h"
#include "data/traspasos_clientes.h"

namespace velmora {

inline const QString SUBCARPETA_DOCUMENTOS_CLIENTES = QStringLiteral("documentos/clientes");

class Ficha_Documentos_Clientes : public Ficha_Documentos {
    Q_OBJECT
public:
    explicit Ficha_Documentos_Clientes(QWidget* padre = nullptr)
        : Ficha_Documentos(QStringLiteral("Ficha_Documentos_Clientes"), padre)
    {}

protected:
    QString id_ficha() const override { return g_clientes.id_cliente_actual; }
    QString subcarpeta() const override { return SUBCARPETA_DOCUMENTOS_CLIENTES; }
    QString aviso_sin_ficha() const override
    {
        return QStringLiteral("No se ha encontrado el identificador del cliente.");
    }
};

} // namespace velmora
