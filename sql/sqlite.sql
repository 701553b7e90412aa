-- Velmora schema for SQLite (the embedded default database and the tests).
-- Keep in step with sqlserver.sql: the same tables with the same columns.
-- Dates are stored as text "YYYY-MM-DD HH:MM:SS"; amounts as NUMERIC.

-- Organisation, login and permissions (written by the suite, read here)
CREATE TABLE [员工档案] (
  [工号] TEXT NOT NULL PRIMARY KEY,
  [帐号密码] TEXT,
  [姓名] TEXT,
  [离职日期] DATETIME
);

CREATE TABLE [职能部门类别] (
  [部门类别代号] TEXT NOT NULL PRIMARY KEY,
  [部门类别名称] TEXT
);

CREATE TABLE [岗位类别] (
  [岗位类别编号] TEXT NOT NULL PRIMARY KEY,
  [岗位类别名称] TEXT
);

CREATE TABLE [职能部门new] (
  [职能部门编号] TEXT NOT NULL PRIMARY KEY,
  [职能部门名称] TEXT,
  [职能部门类别代号] TEXT,
  [终止日期] DATETIME,
  [显示协调位置] INTEGER
);

CREATE TABLE [岗位信息new] (
  [岗位代号] TEXT NOT NULL PRIMARY KEY,
  [岗位名称] TEXT,
  [职能部门代号] TEXT,
  [岗位类别代号] TEXT,
  [工号] TEXT,
  [部门主管] INTEGER NOT NULL DEFAULT 0,
  [起始日期] DATETIME,
  [终止日期] DATETIME,
  [终止原因] TEXT
);

CREATE TABLE [岗位员工new] (
  [id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [员工代号] TEXT NOT NULL,
  [岗位代号] TEXT NOT NULL,
  [主要岗位] INTEGER NOT NULL DEFAULT 0,
  [离岗日期] DATETIME
);

CREATE TABLE [GroupPrivilege] (
  [GroupID] TEXT NOT NULL,
  [FormName] TEXT NOT NULL,
  [Popedom] INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY ([GroupID], [FormName])
);

CREATE TABLE [岗位权限设置] (
  [id] INTEGER PRIMARY KEY AUTOINCREMENT,
  [组代号] TEXT NOT NULL,
  [岗位代号] TEXT NOT NULL,
  [授权] INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE [专项审核权限表] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [类型] TEXT,
  [部门代号] TEXT,
  [岗位代号] TEXT
);

CREATE TABLE [设置管理处] (
  [GYD_DH] TEXT NOT NULL PRIMARY KEY,
  [GYD_Name] TEXT,
  [对应部门代号] TEXT,
  [商用物业] INTEGER DEFAULT 0,
  [终止日期] DATETIME,
  [编号字] INTEGER,
  [起始编号] INTEGER
);

CREATE TABLE [授权小区] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [工号] TEXT NOT NULL,
  [管理处代号] TEXT NOT NULL
);

-- Audit log: one row per change a set-up window records (insert only; nothing reads it)
CREATE TABLE [事务记录] (
  [代号] TEXT,
  [日期] DATETIME,
  [操作] TEXT,
  [表名] TEXT,
  [窗体] TEXT
);

-- Fee items of the suite (read here): 收费类别 "停车收费" marks parking fee items
CREATE TABLE [SETUPSFXM] (
  [DH] TEXT NOT NULL PRIMARY KEY,
  [XM] TEXT,
  [收费类别] TEXT,
  [对应科目] TEXT,
  [应税科目] TEXT,
  [显示名称] TEXT,
  [终止日期] DATETIME
);

-- Vehicle types; 限停 names the types admitted on a space of this type, each followed by ","
-- (NULL admits every type)
CREATE TABLE [车型] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [车型] TEXT,
  [种类] TEXT,
  [限停] TEXT,
  [updatedate] DATETIME,
  [interacted] INTEGER,
  [Sc] INTEGER DEFAULT 0,
  [CZY_ID] TEXT
);

-- Garages of the management offices; 车库编号 is unique among an office's rows with Sc = 0
CREATE TABLE [车库名] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [管理处] TEXT,
  [车库编号] TEXT,
  [车库名] TEXT,
  [容量] INTEGER CHECK ([容量] BETWEEN -32768 AND 32767),
  [车位编号字] TEXT,
  [收费项目] TEXT,
  [无固定车位收费标准] NUMERIC NOT NULL DEFAULT 0,
  [主管审批] INTEGER DEFAULT 0,
  [说明] TEXT,
  [updatedate] DATETIME,
  [interacted] INTEGER,
  [Sc] INTEGER DEFAULT 0,
  [CZY_ID] TEXT
);
-- The reports join an office's garage by its number.
CREATE INDEX [车库名_车库] ON [车库名] ([管理处], [车库编号]);

-- Each garage's link to its outside parking-lot system; 系统 holds a 停车场系统名称.名称.
-- 口令 is stored as typed: the cashier sends it on to the parking-lot agent.
CREATE TABLE [车库接口设置] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [车库ID] INTEGER,
  [系统] TEXT,
  [服务器] TEXT,
  [数据库] TEXT,
  [用户名] TEXT,
  [口令] TEXT
);

-- Kinds of parking-lot systems; 说明 is the TCP port of the kind's interface agent
CREATE TABLE [停车场系统名称] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [名称] TEXT,
  [说明] TEXT,
  [接口] TEXT
);

-- The temporary-parking tariff of a garage, one row per garage. 时段计费标准 holds the periods
-- as "时长|标准|说明" entries joined by "{}"; 零点计费 1 starts charging again at midnight.
CREATE TABLE [车库临停计费标准] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [车库ID] INTEGER,
  [免费时间] NUMERIC,
  [零点计费] INTEGER,
  [计零点时间] NUMERIC,
  [上限额] NUMERIC,
  [时段计费标准] TEXT,
  [收费项目] TEXT
);

-- Parking spaces of a garage. 车位编号 places the space in map cell n - 1 (n: the number it
-- starts with). The holder columns repeat those of the latest 车位产权 row, named by 产权人ID;
-- DJ_ID is the registration that occupies the space (NULL: free).
CREATE TABLE [车位说明表] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [管理处] TEXT,
  [车库编号] TEXT,
  [车位编号] TEXT,
  [车位名称] TEXT,
  [车型] TEXT,
  [产权类别] TEXT,
  [自用] INTEGER DEFAULT 0,
  [位置说明] TEXT,
  [收费标准] NUMERIC DEFAULT 0,
  [收费项目] TEXT,
  [费用] NUMERIC DEFAULT 0,
  [产权人] TEXT,
  [ZH_ID] INTEGER,
  [车牌号] TEXT,
  [联系电话] TEXT,
  [购买时间] DATETIME,
  [计费日期] DATETIME,
  [产权人ID] INTEGER,
  [DJ_ID] INTEGER,
  [备注] TEXT,
  [updatedate] DATETIME,
  [interacted] INTEGER,
  [Sc] INTEGER DEFAULT 0,
  [CZY_ID] TEXT
);
-- Spaces are looked up by office, garage and number; a number is live (Sc 0) once per garage.
CREATE INDEX [车位说明表_车位] ON [车位说明表] ([管理处], [车库编号], [车位编号]);
CREATE UNIQUE INDEX [车位说明表_在用车位] ON [车位说明表] ([管理处], [车库编号], [车位编号]) WHERE [Sc] = 0;

-- Holder periods of a space; the open one has 结账日期 NULL. WYZJ.CW_ID names a period's receivables.
CREATE TABLE [车位产权] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [车位ID] INTEGER,
  [产权人] TEXT,
  [ZH_ID] INTEGER,
  [联系电话] TEXT,
  [车牌号] TEXT,
  [购买时间] DATETIME,
  [计费日期] DATETIME,
  [收费项目] TEXT,
  [费用] NUMERIC DEFAULT 0,
  [自用] INTEGER DEFAULT 0,
  [产权类别] TEXT,
  [结账日期] DATETIME
);
-- The collection status report finds a space's holder periods.
CREATE INDEX [车位产权_车位] ON [车位产权] ([车位ID]);

-- Space categories; 颜色 is red + 256 * green + 65536 * blue. Spaces name their category by 类别.
CREATE TABLE [车位产权类别] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [类别] TEXT,
  [颜色] INTEGER,
  [显示] INTEGER NOT NULL DEFAULT 1
);

-- Receivables: one row per year-month, fee item and payer. A holder period's rows carry its
-- 车位产权.ID in CW_ID (DJ_ID NULL), a registration's rows its 登记ID in DJ_ID. ZJ_SKRQ set:
-- paid; ZJ_Jzrq set: closed by a settlement.
CREATE TABLE [WYZJ] (
  [ZJ_ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [CW_ID] INTEGER,
  [DJ_ID] INTEGER,
  [ZH_ID] INTEGER,
  [ZJ_LX] TEXT,
  [ZJ_CNY] TEXT,
  [ZJ_JE] NUMERIC,
  [ZJ_SKRQ] DATETIME,
  [收款人] TEXT,
  [ZJ_Jzrq] DATETIME,
  [ZJ_TZRQ] DATETIME,
  [ZJ_TKRQ] DATETIME,
  [updatedate] DATETIME,
  [客户编号] TEXT,
  [ZL_ID] INTEGER,
  [ZJ_DX] TEXT,
  [日期范围] TEXT,
  [CZY_ID] TEXT,
  [收款方式] TEXT,
  [收入] NUMERIC,
  [发票号码] TEXT,
  [票据入库单编号] TEXT,
  [交易订单号] TEXT,
  [商户订单号] TEXT,
  [ZJ_Bdrq] DATETIME,
  [退款凭证编号] TEXT,
  [FWXZ_DH] TEXT,
  [备注] TEXT
);
-- The month guard looks a month up by payer and item; the collection status report reads the
-- amount and the collection date of a payer's months from the index alone. Each index holds only
-- the rows of its kind of payer: the other kind's rows (NULL there) would otherwise share pages by
-- month, and every payer's commit would rewrite a dozen of them.
CREATE INDEX [WYZJ_CW_ID] ON [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) WHERE [CW_ID] IS NOT NULL;
CREATE INDEX [WYZJ_DJ_ID] ON [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]) WHERE [DJ_ID] IS NOT NULL;

-- The tax item of a fee item per office; 生成日期范围 not NULL: its generated receivables carry
-- the service period of their month. 税率 is the percentage as typed ("6" for 6 %).
CREATE TABLE [税控盘收费项目设置] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [管理处] TEXT,
  [DH] TEXT,
  [生成日期范围] TEXT,
  [应税科目] TEXT,
  [SKDH] TEXT,
  [SKXM] TEXT,
  [税率] TEXT
);

-- The estate's buildings, rooms and owners (the suite writes them; read here). A building's
-- address is 地址1 字1 地址2 字2 地址3 字3 地址4 字4 joined; 说明 "新进户" marks a room's current owner.
CREATE TABLE [楼表] (
  [L_ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [管理处] TEXT,
  [地址1] TEXT, [字1] TEXT,
  [地址2] TEXT, [字2] TEXT,
  [地址3] TEXT, [字3] TEXT,
  [地址4] TEXT, [字4] TEXT
);

CREATE TABLE [室表] (
  [S_ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [L_ID] INTEGER,
  [室] TEXT
);

CREATE TABLE [业主表] (
  [ZH_ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [S_ID] INTEGER,
  [姓名] TEXT,
  [说明] TEXT,
  [进户日期] DATETIME,
  [移动电话] TEXT
);

-- Holder changes of spaces, fed to an outside system; every value is text.
CREATE TABLE [ownerChange] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [type] TEXT,
  [projId] TEXT,
  [entityId] TEXT,
  [roomMemberName] TEXT,
  [roomMemberMobile] TEXT,
  [CZYDH] TEXT,
  [UpdateDate] TEXT
);
-- Periodic registrations of parkers: to a space (车位编号) or to a garage without a fixed space
-- (车位编号 NULL). 注销日期 NULL: active; 结账日期 NULL: not settled. The space's DJ_ID points back
-- at an active fixed registration.
CREATE TABLE [车位申请登记表] (
  [登记ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [管理处] TEXT,
  [车库编号] TEXT,
  [车位编号] TEXT,
  [车位名称] TEXT,
  [车型] TEXT,
  [停车证编号] TEXT,
  [牌照号] TEXT,
  [车主姓名] TEXT,
  [联系人] TEXT,
  [联系电话] TEXT,
  [身份证] TEXT,
  [地址] TEXT,
  [登记日期] DATETIME,
  [注销日期] DATETIME,
  [结账日期] DATETIME,
  [备注] TEXT,
  [用户类型] TEXT,
  [ZH_ID] INTEGER,
  [客户编号] TEXT,
  [ZL_ID] INTEGER,
  [收费ID] INTEGER,
  [updatedate] DATETIME,
  [CZY_ID] TEXT,
  [interacted] INTEGER,
  [Sc] INTEGER
);
-- Also finds a space's registrations, which the collection reports join by office, garage and number.
CREATE INDEX [车位申请登记表_车库] ON [车位申请登记表] ([管理处], [车库编号], [车位编号]);

-- The monthly fee items of a registration; 终止日期 NULL: the current rate of its item.
CREATE TABLE [车位收费项目表] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [登记ID] INTEGER,
  [项目代号] TEXT,
  [实收金额] NUMERIC,
  [开始日期] DATETIME,
  [终止日期] DATETIME
);
CREATE INDEX [车位收费项目表_登记ID] ON [车位收费项目表] ([登记ID]);
-- At most one current row per item of a registration.
CREATE UNIQUE INDEX [车位收费项目表_当前项目] ON [车位收费项目表] ([登记ID], [项目代号]) WHERE [终止日期] IS NULL;

-- The suite's customers of commercial offices (read only here); not kept per office.
CREATE TABLE [客户信息] (
  [客户编号] TEXT,
  [客户名称] TEXT
);

-- Further vehicles grouped under a registration, filled outside this program; 取消日期 NULL while
-- the plate belongs to the group.
CREATE TABLE [车辆分组信息] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [登记ID] INTEGER,
  [牌照] TEXT,
  [上传] INTEGER,
  [取消日期] DATETIME
);
CREATE INDEX [车辆分组信息_登记ID] ON [车辆分组信息] ([登记ID]);

-- Payment methods of the suite (read here); a collection stores the method's text.
CREATE TABLE [收款方式列表] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [收款方式] TEXT
);

-- Parent history of departments (the suite writes it; read here): a department's current parent
-- is 上级部门编号 of its row with the greatest 起始日期; NULL or empty for a top-level department.
CREATE TABLE [上级部门new] (
  [职能部门编号] TEXT NOT NULL,
  [上级部门编号] TEXT,
  [起始日期] DATETIME
);
CREATE INDEX [上级部门new_部门] ON [上级部门new] ([职能部门编号], [起始日期]);

-- Approval routes of discount requests: a route applies to a request whose discount percent p
-- satisfies 大于 < p <= 小于. 编号 is "CQ-" and an eight-digit serial (流水号) when generated, or
-- typed (流水号 0).
CREATE TABLE [停车费优惠签报审批路径设置] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [编号] TEXT NOT NULL,
  [名称] TEXT,
  [大于] NUMERIC,
  [小于] NUMERIC,
  [流水号] INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX [停车费优惠签报审批路径设置_编号] ON [停车费优惠签报审批路径设置] ([编号]);

-- The steps of a route, tied to it by its 编号 and approved in the order of 序: each names a
-- department and a position, whose holder approves.
CREATE TABLE [停车费优惠签报审批路径设置详细] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [编号] TEXT,
  [序] INTEGER,
  [部门] TEXT,
  [岗位] TEXT
);
CREATE INDEX [停车费优惠签报审批路径设置详细_编号] ON [停车费优惠签报审批路径设置详细] ([编号], [序]);

-- Receipt stock. The suite keeps the types, stocks the books (票据入库单) in, issues them to
-- departments (票据领用记录 with its books in 票据领用清单; 核销日期 or 归还日期 set: no longer
-- held) and lets departments use another's books (票据共用设置); a department's own receipt
-- layouts are 票据自定义格式 (票据管理 0: numbered by this program; 1: used with issued books).
-- One 票据 row per receipt number: free while 开票日期 and 作废日期 are NULL; its lines are
-- 票据开票数据. Flags are 0 or 1.
CREATE TABLE [票据类型] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [票据类型代号] TEXT,
  [票据类型] TEXT,
  [定额] INTEGER,
  [无票据编号] INTEGER,
  [行数] INTEGER,
  [类别] TEXT,
  [摘要] INTEGER,
  [项目] INTEGER,
  [单价] INTEGER,
  [数量] INTEGER
);

CREATE TABLE [票据入库单] (
  [入库单编号] TEXT NOT NULL,
  [票据类型编号] TEXT,
  [税控] INTEGER,
  [入库时间] DATETIME
);
CREATE UNIQUE INDEX [票据入库单_编号] ON [票据入库单] ([入库单编号]);

CREATE TABLE [票据领用记录] (
  [票据领用记录编号] INTEGER PRIMARY KEY AUTOINCREMENT,
  [领用部门代号] TEXT
);

CREATE TABLE [票据领用清单] (
  [领用记录编号] INTEGER,
  [入库单编号] TEXT,
  [核销日期] DATETIME,
  [归还日期] DATETIME
);
CREATE INDEX [票据领用清单_领用记录] ON [票据领用清单] ([领用记录编号]);

CREATE TABLE [票据共用设置] (
  [共用部门编号] TEXT,
  [领用部门编号] TEXT
);

CREATE TABLE [票据自定义格式] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [部门编号] TEXT,
  [格式名称] TEXT,
  [高] NUMERIC,
  [宽] NUMERIC,
  [编号字] TEXT,
  [票据管理] INTEGER
);

CREATE TABLE [票据] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [入库单编号] TEXT,
  [票据编号] TEXT,
  [开票日期] DATETIME,
  [开票部门编号] TEXT,
  [付款人] TEXT,
  [金额] NUMERIC,
  [税额] NUMERIC,
  [开票人] TEXT,
  [收款人] TEXT,
  [收款日期] DATETIME,
  [收款方式] TEXT,
  [预开] INTEGER,
  [无需打印票据] INTEGER,
  [管理处] TEXT,
  [DJ_ID] INTEGER,
  [ZH_ID] INTEGER,
  [合同编号] TEXT,
  [地址] TEXT,
  [税号] TEXT,
  [账号] TEXT,
  [备注] TEXT,
  [PDFURL] TEXT,
  [SPURL] TEXT,
  [作废日期] DATETIME,
  [作废原因] TEXT,
  [作废人] TEXT,
  [核销日期] DATETIME,
  [流水号] INTEGER
);
CREATE UNIQUE INDEX [票据_编号] ON [票据] ([入库单编号], [票据编号]);

CREATE TABLE [票据开票数据] (
  [票据编号] TEXT,
  [入库单编号] TEXT,
  [票据ID] INTEGER,
  [项目] TEXT,
  [摘要] TEXT,
  [单位] TEXT,
  [数量] NUMERIC,
  [单价] NUMERIC,
  [金额] NUMERIC,
  [税率] NUMERIC,
  [税额] NUMERIC,
  [科目代号] TEXT,
  [收费项目代号] TEXT,
  [应税科目] TEXT,
  [不含税单价] NUMERIC,
  [不含税金额] NUMERIC,
  [非日常] INTEGER
);
CREATE INDEX [票据开票数据_票据] ON [票据开票数据] ([票据ID]);

-- Tax-control configuration (the suite writes it; read here). A department's current program row
-- has no 终止日期: the program's path and its main window's title. SKOperator holds each user's
-- login in that program; SKStep (printing) and SKTPStep (refunds) its step scripts in
-- Operate_step order, Stage "登录阶段" marking login steps; SKSfxm maps fee items to its items.
CREATE TABLE [票据税控机] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [税控机编号] TEXT,
  [启用日期] DATETIME,
  [终止日期] DATETIME,
  [使用单位] TEXT,
  [税控码] TEXT,
  [税务登记号] TEXT,
  [开户银行] TEXT,
  [银行帐号] TEXT,
  [软件名称] TEXT,
  [启动后名称] TEXT
);

CREATE TABLE [SKOperator] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [SK_ID] INTEGER,
  [OperatorNum] TEXT,
  [UserNum] TEXT,
  [Password] TEXT
);

CREATE TABLE [SKStep] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [SK_ID] INTEGER,
  [Stage] TEXT,
  [Operate_step] INTEGER,
  [Operate_type] TEXT,
  [X] TEXT,
  [Y] TEXT,
  [KeyString] TEXT,
  [Remark] TEXT,
  [Operate_Help] TEXT
);
CREATE INDEX [SKStep_SK_ID] ON [SKStep] ([SK_ID], [Operate_step]);

CREATE TABLE [SKTPStep] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [SK_ID] INTEGER,
  [Stage] TEXT,
  [Operate_step] INTEGER,
  [Operate_type] TEXT,
  [X] TEXT,
  [Y] TEXT,
  [KeyString] TEXT,
  [Remark] TEXT,
  [Operate_Help] TEXT
);
CREATE INDEX [SKTPStep_SK_ID] ON [SKTPStep] ([SK_ID], [Operate_step]);

CREATE TABLE [SKSfxm] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [税控ID] INTEGER,
  [项目编号] TEXT,
  [项目名称] TEXT,
  [XM_Num] TEXT,
  [XM_Name] TEXT,
  [XM_Xu] INTEGER
);

-- Chart of accounts (the suite writes it; read by the invoice item settings): 上级科目代号 names
-- the parent account, NULL at the top.
CREATE TABLE [财务科目] (
  [科目代号] TEXT NOT NULL PRIMARY KEY,
  [科目名称] TEXT,
  [上级科目代号] TEXT
);

-- The suite's settings, one value per name; "停车费优惠签报字" holds the prefix of request numbers.
CREATE TABLE [系统设置表] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [名称] TEXT,
  [值] TEXT
);

-- Parking-fee discount requests, numbered prefix + year + "-" + eight-digit serial (流水号).
-- Its state follows from 提交时间, 审批时间, 审批通过, 数据处理时间 and 作废日期.
CREATE TABLE [停车费优惠签报记录] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [编号] TEXT NOT NULL,
  [流水号] INTEGER,
  [日期] DATETIME,
  [DJ_ID] INTEGER,
  [车库] TEXT,
  [车位] TEXT,
  [车牌号] TEXT,
  [登记人] TEXT,
  [地址] TEXT,
  [事由] TEXT,
  [收费项目] TEXT,
  [收费标准] NUMERIC,
  [当前收费标准] NUMERIC,
  [实收金额] NUMERIC,
  [调整幅度] REAL,
  [管理处] TEXT,
  [签报人] TEXT,
  [调整时间] DATETIME,
  [CzyDH] TEXT,
  [UpdateDate] DATETIME,
  [提交时间] DATETIME,
  [审批时间] DATETIME,
  [审批通过] INTEGER,
  [数据处理时间] DATETIME,
  [数据处理人] TEXT,
  [作废日期] DATETIME,
  [作废人] TEXT
);
CREATE UNIQUE INDEX [停车费优惠签报记录_编号] ON [停车费优惠签报记录] ([编号]);
CREATE INDEX [停车费优惠签报记录_管理处] ON [停车费优惠签报记录] ([管理处]);

-- The files attached to a request, tied to it by its 编号.
CREATE TABLE [停车费优惠签报记录附件] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [编号] TEXT,
  [附件名称] TEXT,
  [附件] BLOB
);
CREATE INDEX [停车费优惠签报记录附件_编号] ON [停车费优惠签报记录附件] ([编号]);

-- The route copied into a request at submission, one row per step (序 0: the department head's
-- step); written once and never changed.
CREATE TABLE [停车费优惠签报审批路径] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [编号] TEXT,
  [序] INTEGER,
  [部门] TEXT,
  [岗位] TEXT
);
CREATE INDEX [停车费优惠签报审批路径_编号] ON [停车费优惠签报审批路径] ([编号], [序]);

-- One approval row per step a request has reached, addressed to a position; open while 审批时间
-- is NULL. 审批结果 1 approved, 0 rejected; 审批人 is the name of who decided.
CREATE TABLE [停车费优惠签报审批单] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [编号] TEXT,
  [部门] TEXT,
  [岗位] TEXT,
  [序] INTEGER,
  [审批意见] TEXT,
  [审批时间] DATETIME,
  [审批结果] INTEGER,
  [审批人] TEXT
);
CREATE INDEX [停车费优惠签报审批单_编号] ON [停车费优惠签报审批单] ([编号], [序]);
CREATE INDEX [停车费优惠签报审批单_岗位] ON [停车费优惠签报审批单] ([岗位], [审批时间]);

-- Closed periods: a department's books are closed up to and including 封帐日期 (written by the
-- suite, only read here). A department may have several rows.
CREATE TABLE [封帐] (
  [职能部门代号] TEXT,
  [封帐日期] DATETIME
);
CREATE INDEX [封帐_部门] ON [封帐] ([职能部门代号]);

-- Scan-to-pay transactions, one row per paid request; rows are only ever inserted. 日期 is the
-- service's transaction time as sent, 交易单号 and 商户订单号 are also written onto the paid WYZJ rows.
CREATE TABLE [微信交易记录] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [交易单号] TEXT,
  [管理处代号] TEXT,
  [应收金额] NUMERIC,
  [实收金额] NUMERIC,
  [微信号] TEXT,
  [类型] TEXT,
  [日期] TEXT,
  [DJ_ID] INTEGER,
  [商户订单号] TEXT,
  [渠道] TEXT,
  [收费方式] TEXT
);
CREATE INDEX [微信交易记录_登记] ON [微信交易记录] ([DJ_ID]);

-- Refund vouchers of settlements, written for the suite's expense vouchers, and the suite's
-- approval paths (read only).
CREATE TABLE [报销单表] (
  [报销单ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [报销单编号] TEXT,
  [流水号] INTEGER,
  [部门类别编号] TEXT,
  [部门代号] TEXT,
  [报销费用类别] TEXT,
  [报销类型] TEXT,
  [报销日期] DATETIME,
  [付款方式] TEXT,
  [报销单类型] TEXT,
  [制单人] TEXT,
  [报销人] TEXT,
  [备注] TEXT,
  [CzyDH] TEXT,
  [updatedate] DATETIME,
  [审批路径编号] TEXT,
  [报批日期] DATETIME,
  [审批日期] DATETIME,
  [审批环节序号] TEXT,
  [审批通过] INTEGER
);
CREATE UNIQUE INDEX [报销单表_编号] ON [报销单表] ([报销单编号]);
CREATE TABLE [报销单明细] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [报销单ID] INTEGER,
  [摘要] TEXT,
  [科目代号] TEXT,
  [金额] NUMERIC,
  [CzyDH] TEXT,
  [updatedate] DATETIME
);
CREATE TABLE [报销附件] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [报销单明细ID] INTEGER,
  [附件类型] TEXT,
  [项目] TEXT,
  [金额] NUMERIC,
  [附件数量] INTEGER,
  [CzyDH] TEXT,
  [updatedate] DATETIME
);
CREATE TABLE [报销单审批] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [报销单ID] INTEGER,
  [部门代号] TEXT,
  [岗位代号] TEXT,
  [同意] INTEGER,
  [审批环节序号] TEXT,
  [CzyDH] TEXT,
  [updatedate] DATETIME
);
CREATE TABLE [报销审批路径设置] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [审批路径代号] TEXT,
  [审批路径名称] TEXT,
  [本部门主管审批] INTEGER,
  [本部门审批岗位] TEXT,
  [报销部门类别代号] TEXT,
  [报销类别] TEXT
);
CREATE TABLE [报销审批路径] (
  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,
  [报销审批ID] INTEGER,
  [审批环节序号] TEXT,
  [部门代号] TEXT,
  [岗位代号] TEXT
);
