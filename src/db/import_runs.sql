-- Adds to a Horalis database made before it the table in which the punch import keeps its
-- progress (importaciones_marcas, as src/db/schema.sql defines it). Run once on the database by
-- an account that may create tables (the program itself creates and alters nothing):
--
--   mariadb --default-character-set=utf8mb4 brelvo < src/db/import_runs.sql
--
-- Running it again changes nothing. A claimed punch file left with a progress record of the
-- older kind (marcas_en_proceso.avance) is taken up by the next import once the table is there.

CREATE TABLE IF NOT EXISTS importaciones_marcas (
  id_importacion        INT         NOT NULL AUTO_INCREMENT,
  huella_inicio         CHAR(64)    NOT NULL,
  variante              INT         NOT NULL,
  bytes                 BIGINT      NOT NULL DEFAULT 0,
  huella                CHAR(64)    NOT NULL,
  procesadas            INT         NOT NULL DEFAULT 0,
  errores               INT         NOT NULL DEFAULT 0,
  procesadas_informadas INT         NOT NULL DEFAULT 0,
  errores_informados    INT         NOT NULL DEFAULT 0,
  usuario               VARCHAR(15) NOT NULL DEFAULT '',
  estacion              VARCHAR(64) NOT NULL DEFAULT '',
  inicio                TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP,
  actualizada           TIMESTAMP   NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  archivo               VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id_importacion),
  UNIQUE KEY importaciones_inicio (huella_inicio, variante)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_spanish_ci;
