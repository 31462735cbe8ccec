-- The indexes the program's searches and numbering rely on. quorvel-initdb applies this
-- script after schema.sql; the program runs it at every start, so a database made before an
-- index was added here gets it (every statement is IF NOT EXISTS, and one that fails, say on
-- a table an old database does not have, leaves the others to run).
--
-- Prefix searches that ignore the case of ASCII letters (initials, drug names) compare
-- lower(column) with a range (lower(column) >= prefix AND lower(column) < next prefix); an
-- index on that same expression answers the range. A plain index on the column cannot
-- serve them: SQLite scans the table for a case-insensitive LIKE.

-- The proposed 住院号 is the largest of the three patient tables plus one.
CREATE INDEX IF NOT EXISTS "在院病人_住院号" ON "在院病人" ("住院号");
CREATE INDEX IF NOT EXISTS "出院病人_住院号" ON "出院病人" ("住院号");
CREATE INDEX IF NOT EXISTS "待结病人_住院号" ON "待结病人" ("住院号");

-- Initials typed into the in-patient tree's search box. The index also holds the columns the
-- tree lists, so a search reads the index alone, not one table row per patient found.
CREATE INDEX IF NOT EXISTS "在院病人_首字母小写" ON "在院病人" (lower("首字母"), "首字母", "编号", "姓名", "性别", "年龄");
CREATE INDEX IF NOT EXISTS "出院病人_首字母小写" ON "出院病人" (lower("首字母"), "首字母", "编号", "姓名", "性别", "年龄");
CREATE INDEX IF NOT EXISTS "待结病人_首字母小写" ON "待结病人" (lower("首字母"), "首字母", "编号", "姓名", "性别", "年龄");
-- The same for the outpatient tree's search box.
CREATE INDEX IF NOT EXISTS "门诊病人_首字母小写" ON "门诊病人" (lower("首字母"), "首字母", "编号", "姓名", "性别", "年龄");
-- The same for the outpatient-prescription tree: the prescriptions of patients with the
-- initials typed, with the columns the tree lists.
CREATE INDEX IF NOT EXISTS "门诊处方_首字母小写" ON "门诊处方" (lower("首字母"), "病历", "标题");

-- A patient's pages are found by the record key.
CREATE INDEX IF NOT EXISTS "在院病历_检索" ON "在院病历" ("检索");
CREATE INDEX IF NOT EXISTS "出院病历_检索" ON "出院病历" ("检索");
CREATE INDEX IF NOT EXISTS "待结病历_检索" ON "待结病历" ("检索");
CREATE INDEX IF NOT EXISTS "门诊处方_检索" ON "门诊处方" ("检索");

-- Drugs: the exact name of a picked drug, and the name prefix of the stock test and the
-- price refresh (the first match in table order is the least rowid in the range, which the
-- index holds with the name: no table row is read to find it).
CREATE INDEX IF NOT EXISTS "中草药_名称" ON "中草药" ("名称");
CREATE INDEX IF NOT EXISTS "药品_名称" ON "药品" ("名称");
CREATE INDEX IF NOT EXISTS "药品0_名称" ON "药品0" ("名称");
CREATE INDEX IF NOT EXISTS "中草药_名称小写" ON "中草药" (lower("名称"), "名称");
CREATE INDEX IF NOT EXISTS "药品_名称小写" ON "药品" (lower("名称"), "名称");
CREATE INDEX IF NOT EXISTS "药品0_名称小写" ON "药品0" (lower("名称"), "名称");
