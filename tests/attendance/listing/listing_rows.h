// The company the listing tests list: three groups (one with a name of the column's full width),
// employees in four sections (some not under attendance control), and a user who sees sections 1
// and 2.
#pragma once

namespace listingtest {

inline constexpr const char* kListingRows = R"sql(
insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values
  (4, 1, 'Grupo uno', 'Compañía Brelvo Ltda.'),
  (4, 2, 'Grupo dos', 'Refractarios del Sur S.A.'),
  (4, 3, 'Grupo tres', 'Sociedad Comercial e Industrial de Materiales Refractario SA'),
  (7, 1, 'Hornos', ''), (7, 2, 'Moldeo', ''), (7, 3, 'Bodega', ''), (7, 4, 'Gerencia', '');
insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion, ope_activo, l_ctrl_presencial) values
  ('12345678', '5', 42, 'MUÑOZ PÉREZ, JUAN', 1, 4, 1, 1),
  ('11111111', '1', 11, 'CASTRO ROJAS, ANA', 2, 1, 1, 1),
  ('22222222', '2', 22, 'ARAYA SOTO, LUIS', 1, 2, 1, 1),
  ('33333333', '3', 33, 'BRAVO DÍAZ, EVA', 1, 1, 1, 1),
  ('44444444', '4', 44, 'ZAPATA LEÓN, RAÚL', 1, 3, 1, 1),
  ('55555555', '5', 55, 'ACUÑA VERA, PEDRO', 1, 1, 0, 1),
  ('66666666', '6', 66, 'ABARCA TAPIA, ROSA', 1, 2, 1, 0),
  ('77777777', '7', 77, 'LARA MORA, IVÁN', 3, 4, 1, 1);
insert into usuarios (usuario, l_activo, acc_seccion_horalis) values ('jefe', 1, '1,2'), ('nadie', 1, '');
)sql";

}  // namespace listingtest
