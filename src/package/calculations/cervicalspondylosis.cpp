/*
 * Holds a fixed table of findings, each tied to one of five types, and one rule per type that
 * returns the criterion still lacking. The analysis walks the rules in order, collects the ticked
 * findings of each type and asks the rule only when there is at least one. 颈型 is held back until
 * the other types are settled, then put at the head of the reasoning. Table, rules and ticked set
 * are linked only by key and type text, so these strings must agree.
 */
#include "package/calculations/cervicalspondylosis.h"

#include <functional>

namespace calculations {
namespace {

// One table row of UTF-8 literals, which lets the table be constexpr; QStrings are made from it on
// use.
struct Finding {
    const char *key, *group, *type, *text;
};

// Keys stay ASCII because they are compared as Latin-1. A row whose type has no rule would be
// offered for ticking but never appear in the reasoning.
constexpr Finding kFindings[] = {
    {"neckPain", "症状", "颈型", "颈项部疼痛、酸胀或僵硬"},
    {"neckMotion", "体征", "颈型", "颈部活动受限"},
    {"neckTender", "体征", "颈型", "颈部肌肉压痛"},
    {"curveImaging", "影像", "颈型", "X线示颈椎生理曲度改变或节段不稳"},
    {"armRadiating", "症状", "神经根型", "上肢放射痛或麻木，范围与颈神经根分布一致"},
    {"spurling", "体征", "神经根型", "椎间孔挤压试验（压头试验）阳性"},
    {"brachialPlexus", "体征", "神经根型", "臂丛神经牵拉试验阳性"},
    {"rootDeficit", "体征", "神经根型", "上肢根性感觉减退、肌力减弱或腱反射减弱"},
    {"foramenImaging", "影像", "神经根型", "影像示椎间孔狭窄或椎间盘突出，与症状相符"},
    {"limbWeakness", "症状", "脊髓型", "四肢麻木无力，行走不稳或踩棉花感"},
    {"handClumsy", "症状", "脊髓型", "手部笨拙，精细动作困难"},
    {"trunkBand", "症状", "脊髓型", "胸腹部束带感"},
    {"sphincter", "症状", "脊髓型", "排尿、排便功能障碍"},
    {"hyperreflexia", "体征", "脊髓型", "腱反射亢进，或髌阵挛、踝阵挛"},
    {"pathological", "体征", "脊髓型", "Hoffmann征或Babinski征阳性"},
    {"cordImaging", "影像", "脊髓型", "影像示脊髓受压"},
    {"vertigo", "症状", "椎动脉型", "发作性眩晕，与颈部转动或体位改变有关"},
    {"dropAttack", "症状", "椎动脉型", "猝倒发作"},
    {"rotation", "体征", "椎动脉型", "旋颈试验阳性"},
    {"arteryImaging", "影像", "椎动脉型", "影像示椎动脉狭窄、扭曲或钩椎关节增生"},
    {"headache", "症状", "交感神经型", "头痛、头晕或头沉"},
    {"vision", "症状", "交感神经型", "视物模糊、眼胀或眼干涩"},
    {"heart", "症状", "交感神经型", "心悸、胸闷或心律失常"},
    {"sweating", "症状", "交感神经型", "多汗或少汗，面部潮红发热"},
    {"tinnitus", "症状", "交感神经型", "耳鸣、听力下降"},
    {"stomach", "症状", "交感神经型", "恶心、嗳气等胃肠不适"},
};

// The criteria of one type: met, or what is still missing.
struct TypeRule {
    // Must equal the type text in kFindings exactly, or the analysis finds no rows for this rule
    // and skips it.
    const char *type;
    std::function<QString(const QSet<QString> &)> missing; // empty when the criteria are met
};

// True when at least one of the keys is ticked; an empty list gives false. With a single key it is
// a plain test.
bool any(const QSet<QString> &ticked, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        if (ticked.contains(QLatin1String(k)))
            return true;
    }
    return false;
}

// Built once, on the first call. The order of the entries fixes the order of the types and of the
// reasoning lines. Each rule tests its conditions in turn and returns the first that fails, so
// only one lack is reported at a time.
const QList<TypeRule> &typeRules()
{
    static const QList<TypeRule> rules = {
        {"颈型",
         [](const QSet<QString> &t) -> QString {
             if (!any(t, {"neckPain"}))
                 return QStringLiteral("缺少颈项部疼痛、酸胀或僵硬");
             if (!any(t, {"neckMotion", "neckTender", "curveImaging"}))
                 return QStringLiteral("缺少颈部活动受限、压痛或X线改变");
             return {};
         }},
        {"神经根型",
         [](const QSet<QString> &t) -> QString {
             if (!any(t, {"armRadiating"}))
                 return QStringLiteral("缺少与神经根分布一致的上肢放射痛或麻木");
             if (!any(t, {"spurling", "brachialPlexus", "rootDeficit", "foramenImaging"}))
                 return QStringLiteral("缺少压头试验或臂丛牵拉试验阳性、根性体征或相符的影像");
             return {};
         }},
        {"脊髓型",
         [](const QSet<QString> &t) -> QString {
             if (!any(t, {"limbWeakness", "handClumsy", "trunkBand", "sphincter"}))
                 return QStringLiteral("缺少四肢麻木无力、手笨拙、束带感或二便障碍等脊髓受损症状");
             if (!any(t, {"hyperreflexia", "pathological", "cordImaging"}))
                 return QStringLiteral("缺少腱反射亢进、病理征阳性或脊髓受压的影像");
             return {};
         }},
        {"椎动脉型",
         [](const QSet<QString> &t) -> QString {
             if (!any(t, {"vertigo", "dropAttack"}))
                 return QStringLiteral("缺少发作性眩晕或猝倒");
             // Symptoms suffice without a sign or imaging only when both are ticked: vertigo with
             // dropAttack passes, vertigo alone still needs rotation or arteryImaging.
             if (!any(t, {"rotation", "arteryImaging"}) && !(any(t, {"vertigo"}) && any(t, {"dropAttack"})))
                 return QStringLiteral("缺少旋颈试验阳性或椎动脉的影像改变");
             return {};
         }},
        {"交感神经型",
         [](const QSet<QString> &t) -> QString {
             const int count = int(any(t, {"headache"})) + int(any(t, {"vision"})) + int(any(t, {"heart"}))
                 + int(any(t, {"sweating"})) + int(any(t, {"tinnitus"})) + int(any(t, {"stomach"}));
             // The analysis asks a rule only after finding a ticked row of its type, and the sum
             // covers all six rows of this one, so a failing count is exactly 1, as the message
             // says.
             if (count < 2)
                 return QStringLiteral("交感神经症状只有一项，至少需要两项");
             return {};
         }},
    };
    return rules;
}

} // namespace

QList<CervicalFinding> cervicalFindings()
{
    QList<CervicalFinding> list;
    for (const Finding &f : kFindings)
        list.append({QString::fromUtf8(f.key), QString::fromUtf8(f.group), QString::fromUtf8(f.type),
                     QString::fromUtf8(f.text)});
    return list;
}

// With neckPain, armRadiating and spurling ticked, types holds just 神经根型; the 颈型 line still leads
// the reasoning, with the note that neck findings are shared by the types.
CervicalAnalysis analyseCervicalSpondylosis(const QSet<QString> &tickedKeys)
{
    const QString neckType = QStringLiteral("颈型");
    CervicalAnalysis analysis;
    QString neckLine, neckMissing;
    for (const TypeRule &rule : typeRules()) {
        const QString type = QString::fromUtf8(rule.type);
        QStringList ticked;
        for (const Finding &f : kFindings) {
            if (type == QString::fromUtf8(f.type) && tickedKeys.contains(QLatin1String(f.key)))
                ticked << QString::fromUtf8(f.text);
        }
        // Without this, a type with nothing ticked would be listed as insufficient.
        if (ticked.isEmpty())
            continue;
        const QString missing = rule.missing(tickedKeys);
        const QString line = type + QStringLiteral("：") + ticked.join(QStringLiteral("；"));
        if (type == neckType) {
            // Kept aside because whether 颈型 counts depends on types that come later in the loop.
            neckLine = line;
            neckMissing = missing;
        } else if (missing.isEmpty()) {
            analysis.types << type;
            analysis.reasoning << line + QStringLiteral(" → 符合");
        } else {
            analysis.reasoning << line + QStringLiteral(" → 尚不足：") + missing;
        }
    }
    // Neck pain and stiffness go with every type: 颈型 is the type only when no other is met.
    if (!neckLine.isEmpty()) {
        if (!analysis.types.isEmpty())
            neckLine += QStringLiteral("（颈部症状体征为各型所共有，不单列颈型）");
        else if (!neckMissing.isEmpty())
            neckLine += QStringLiteral(" → 尚不足：") + neckMissing;
        else {
            // reasoning is still empty only if no other type had a ticked finding; otherwise the
            // others were ticked but fell short, and the wording says so.
            neckLine += analysis.reasoning.isEmpty() ? QStringLiteral(" → 符合")
                                                     : QStringLiteral(" → 符合（其他各型均未达到分型标准）");
            analysis.types << neckType;
        }
        analysis.reasoning.prepend(neckLine);
    }
    if (analysis.types.isEmpty())
        analysis.result = QStringLiteral("未能分型");
    else if (analysis.types.size() == 1)
        analysis.result = analysis.types.first();
    else
        analysis.result = QStringLiteral("混合型（%1）").arg(analysis.types.join(QStringLiteral("＋")));
    // Keys that match no row still make the set non-empty, so they lead to the second message, not
    // the first.
    if (tickedKeys.isEmpty())
        analysis.reasoning << QStringLiteral("未勾选任何症状或体征。");
    else if (analysis.types.isEmpty())
        analysis.reasoning << QStringLiteral("所选表现不足以判定分型，请补充检查后再分析。");
    analysis.reasoning << QStringLiteral("分型仅供参考：需结合影像学检查，并排除其他疾病后确定。");
    return analysis;
}

} // namespace calculations
