#include "core/cajas.h"

#include "core/controles.h"

namespace velmora {

CajaTexto::CajaTexto(QWidget* padre) : QLineEdit(padre) {}

CajaTexto::CajaTexto(const QString& texto, QWidget* padre) : QLineEdit(texto, padre) {}

void CajaTexto::setText(const QString& valor) { mostrar_guardado(this, valor); }

QString CajaTexto::text() const { return texto_guardado(this); }

Desplegable::Desplegable(QWidget* padre) : QComboBox(padre) {}

void Desplegable::setEditText(const QString& valor) { mostrar_guardado(this, valor); }

void Desplegable::setCurrentText(const QString& valor)
{
    if (isEditable()) mostrar_guardado(this, valor);
    else QComboBox::setCurrentText(valor);
}

QString Desplegable::currentText() const { return texto_guardado(this); }

} // namespace velmora
