-- Quorvel database layout. quorvel-initdb applies this script, inside one transaction,
-- to a new, empty data.mdb, then indexes.sql (the indexes the searches rely on, which the
-- program also adds to a database that lacks them); the templates and reference lists are
-- imported afterwards.
-- Date-times are stored as text 'YYYY-MM-DD HH:MM:SS'; documents as blobs in the
-- document component's own format (an empty blob means no document).
--
-- 编号 of the in-patient and record tables is a plain indexed integer, not a key:
-- a referral gives a patient row and all its record rows one shared new 编号, and it
-- renumbers every patient row that matches by name and in-patient number.

-- In-patients in hospital. 编号 is the row's number in this table (largest + 1 on insert,
-- renumbered when the patient moves to another state or is referred).
CREATE TABLE "在院病人" (
    "编号"     INTEGER,
    "姓名"     TEXT,
    "首字母"   TEXT,
    "性别"     TEXT,
    "年龄"     INTEGER,
    "住院号"   INTEGER,
    "住址"     TEXT,
    "诊断"     TEXT,
    "入院日期" TEXT,
    "床号"     TEXT,
    "主管医生" TEXT,
    "病室"     TEXT,
    "医疗证号" TEXT,
    "联系电话" TEXT,
    "设备编号" TEXT,
    "日期部分" TEXT,
    "月部分"   TEXT
);
CREATE INDEX "在院病人_编号" ON "在院病人" ("编号");
CREATE INDEX "在院病人_姓名" ON "在院病人" ("姓名");
CREATE INDEX "在院病人_入院日期" ON "在院病人" ("入院日期");

-- Discharged in-patients; same layout as 在院病人.
CREATE TABLE "出院病人" (
    "编号"     INTEGER,
    "姓名"     TEXT,
    "首字母"   TEXT,
    "性别"     TEXT,
    "年龄"     INTEGER,
    "住院号"   INTEGER,
    "住址"     TEXT,
    "诊断"     TEXT,
    "入院日期" TEXT,
    "床号"     TEXT,
    "主管医生" TEXT,
    "病室"     TEXT,
    "医疗证号" TEXT,
    "联系电话" TEXT,
    "设备编号" TEXT,
    "日期部分" TEXT,
    "月部分"   TEXT
);
CREATE INDEX "出院病人_编号" ON "出院病人" ("编号");
CREATE INDEX "出院病人_姓名" ON "出院病人" ("姓名");
CREATE INDEX "出院病人_入院日期" ON "出院病人" ("入院日期");

-- In-patients awaiting settlement; same layout as 在院病人.
CREATE TABLE "待结病人" (
    "编号"     INTEGER,
    "姓名"     TEXT,
    "首字母"   TEXT,
    "性别"     TEXT,
    "年龄"     INTEGER,
    "住院号"   INTEGER,
    "住址"     TEXT,
    "诊断"     TEXT,
    "入院日期" TEXT,
    "床号"     TEXT,
    "主管医生" TEXT,
    "病室"     TEXT,
    "医疗证号" TEXT,
    "联系电话" TEXT,
    "设备编号" TEXT,
    "日期部分" TEXT,
    "月部分"   TEXT
);
CREATE INDEX "待结病人_编号" ON "待结病人" ("编号");
CREATE INDEX "待结病人_姓名" ON "待结病人" ("姓名");
CREATE INDEX "待结病人_入院日期" ON "待结病人" ("入院日期");

-- Outpatients. 编号 is given once (largest + 1) and never changed; 入院日期 is the visit date.
CREATE TABLE "门诊病人" (
    "编号"     INTEGER PRIMARY KEY,
    "姓名"     TEXT,
    "首字母"   TEXT,
    "性别"     TEXT,
    "年龄"     INTEGER,
    "门诊号"   INTEGER,
    "住址"     TEXT,
    "诊断"     TEXT,
    "入院日期" TEXT,
    "联系电话" TEXT,
    "设备编号" TEXT,
    "主管医生" TEXT,
    "医疗证号" TEXT
);
CREATE INDEX "门诊病人_姓名" ON "门诊病人" ("姓名");
CREATE INDEX "门诊病人_首字母" ON "门诊病人" ("首字母");
CREATE INDEX "门诊病人_入院日期" ON "门诊病人" ("入院日期");

-- Record pages of in-patients in hospital, one row per page. 检索 is the patient's key
-- (name + in-patient number), 标题 the page title; prescription pages also keep their
-- drug lines and dose count.
CREATE TABLE "在院病历" (
    "编号"     INTEGER,
    "设备编号" TEXT,
    "检索"     TEXT,
    "病历"     TEXT,
    "标题"     TEXT,
    "数据"     BLOB,
    "药品数据" TEXT,
    "药品剂量" INTEGER,
    "药品基码" REAL,
    "病历次数" TEXT,
    "顺序"     INTEGER
);
CREATE INDEX "在院病历_编号" ON "在院病历" ("编号");
CREATE INDEX "在院病历_标题" ON "在院病历" ("标题");

-- Record pages of discharged in-patients; same layout as 在院病历.
CREATE TABLE "出院病历" (
    "编号"     INTEGER,
    "设备编号" TEXT,
    "检索"     TEXT,
    "病历"     TEXT,
    "标题"     TEXT,
    "数据"     BLOB,
    "药品数据" TEXT,
    "药品剂量" INTEGER,
    "药品基码" REAL,
    "病历次数" TEXT,
    "顺序"     INTEGER
);
CREATE INDEX "出院病历_编号" ON "出院病历" ("编号");
CREATE INDEX "出院病历_标题" ON "出院病历" ("标题");

-- Record pages of in-patients awaiting settlement; same layout as 在院病历.
CREATE TABLE "待结病历" (
    "编号"     INTEGER,
    "设备编号" TEXT,
    "检索"     TEXT,
    "病历"     TEXT,
    "标题"     TEXT,
    "数据"     BLOB,
    "药品数据" TEXT,
    "药品剂量" INTEGER,
    "药品基码" REAL,
    "病历次数" TEXT,
    "顺序"     INTEGER
);
CREATE INDEX "待结病历_编号" ON "待结病历" ("编号");
CREATE INDEX "待结病历_标题" ON "待结病历" ("标题");

-- Outpatient documents: per outpatient one record row (病历 = '门诊病历') and any number
-- of prescription rows (病历 = '门诊处方'). 检索 is name + outpatient number.
CREATE TABLE "门诊处方" (
    "编号"     INTEGER PRIMARY KEY,
    "首字母"   TEXT,
    "病历"     TEXT,
    "检索"     TEXT,
    "标题"     TEXT,
    "数据"     BLOB,
    "处方类别" TEXT,
    "药品数据" TEXT,
    "药品剂量" INTEGER,
    "药品基码" REAL
);
CREATE INDEX "门诊处方_标题" ON "门诊处方" ("标题");
CREATE INDEX "门诊处方_首字母" ON "门诊处方" ("首字母");

-- Format templates that new record pages and prescriptions start from, one per key.
CREATE TABLE "格式模板" (
    "检索"   TEXT,
    "A4数据" BLOB
);
CREATE UNIQUE INDEX "格式模板_检索" ON "格式模板" ("检索");

-- Sample patients by department (read only); 住院号 links to 示例病历.索引.
CREATE TABLE "模板库" (
    "科别"     TEXT,
    "诊断"     TEXT,
    "文本"     TEXT,
    "性别"     TEXT,
    "年龄"     INTEGER,
    "住院号"   INTEGER,
    "住址"     TEXT,
    "入院日期" TEXT,
    "床号"     TEXT,
    "病室"     TEXT,
    "医疗证号" TEXT,
    "主管医生" TEXT,
    "日期部分" TEXT,
    "月部分"   TEXT
);
CREATE INDEX "模板库_科别_诊断" ON "模板库" ("科别", "诊断");

-- Documents of the sample patients (read only); 索引 is the patient's 住院号 as text.
CREATE TABLE "示例病历" (
    "索引" TEXT,
    "标题" TEXT,
    "数据" BLOB
);
CREATE INDEX "示例病历_索引" ON "示例病历" ("索引");
CREATE INDEX "示例病历_标题" ON "示例病历" ("标题");

-- Common formulas inserted into record pages: name, composition, usage.
CREATE TABLE "其他药物" (
    "方名" TEXT,
    "组成" TEXT,
    "用法" TEXT
);
CREATE INDEX "其他药物_方名" ON "其他药物" ("方名");

-- Common-prescription library. Folder rows (处方名称 empty) and prescriptions share the
-- id numbering (largest + 1); an empty 父项目名称 means the default folder 常用处方库.
CREATE TABLE "常用处方库" (
    "id"         INTEGER PRIMARY KEY,
    "父项目名称" TEXT,
    "处方名称"   TEXT,
    "处方数据"   BLOB,
    "药品数据"   TEXT,
    "剂数"       INTEGER
);
CREATE INDEX "常用处方库_处方名称" ON "常用处方库" ("处方名称");

-- Herbal drugs. 名称 carries the default dose after the name: name, blank(s), quantity, unit
-- ("黄芪 15g", "大枣 3枚", "三七粉 1.5g"); without a dose the quantity is 0 and the unit empty.
-- 检索 holds the initials;
-- 库存 and 预警 are in the table's unit (kilograms for drugs dosed in grams).
-- The three drug tables share one layout, so any of them can serve any drug kind.
CREATE TABLE "中草药" (
    "名称"   TEXT,
    "检索"   TEXT,
    "零售价" REAL,
    "库存"   REAL,
    "预警"   REAL,
    "包装"   TEXT,
    "规格"   TEXT,
    "剂型2"  TEXT,
    "用法"   TEXT
);
CREATE INDEX "中草药_检索" ON "中草药" ("检索");

-- Chinese patent medicines; 包装 is the unit a prescription shows.
CREATE TABLE "药品" (
    "名称"   TEXT,
    "检索"   TEXT,
    "零售价" REAL,
    "库存"   REAL,
    "预警"   REAL,
    "包装"   TEXT,
    "规格"   TEXT,
    "剂型2"  TEXT,
    "用法"   TEXT
);
CREATE INDEX "药品_检索" ON "药品" ("检索");

-- Western drugs; same layout as 药品.
CREATE TABLE "药品0" (
    "名称"   TEXT,
    "检索"   TEXT,
    "零售价" REAL,
    "库存"   REAL,
    "预警"   REAL,
    "包装"   TEXT,
    "规格"   TEXT,
    "剂型2"  TEXT,
    "用法"   TEXT
);
CREATE INDEX "药品0_检索" ON "药品0" ("检索");

-- Usage texts offered for herbal prescriptions.
CREATE TABLE "中药用法" (
    "药品用法" TEXT
);

-- Disease names for the diagnosis lists and filters.
CREATE TABLE "疾病名称" (
    "疾病名称" TEXT
);

-- Doctors offered as doctor in charge on the admission form.
CREATE TABLE "主管医生" (
    "医生姓名" TEXT
);

-- The library of clinical procedure texts: a procedure's name and its text (indications,
-- preparation, steps, cautions). quorvel-initdb fills it from 操作规范.sql.
CREATE TABLE "操作规范" (
    "名称" TEXT,
    "内容" TEXT
);

-- Doctors a patient can be referred to, with their device numbers.
CREATE TABLE "权限管理" (
    "设备编号" TEXT,
    "医师名称" TEXT
);

-- One-row counter of the daily outpatient number: the day (date digits) and the last
-- number given out that day. The in-patient pair is written once and not used.
CREATE TABLE "数据编号" (
    "住院日期" TEXT,
    "住院编号" INTEGER,
    "门诊日期" TEXT,
    "门诊编号" INTEGER
);
