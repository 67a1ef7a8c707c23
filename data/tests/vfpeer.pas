{ Reads the content of a "Variable Field" stream with the Free Pascal runtime, an independent
  implementation of the component-stream encoding, and prints every property it read:
    vfpeer <stream>
  One line per property: the field's index, ">" per wrapped level ("+" for the counting rules),
  class and property name, "=" and the value. Text characters outside 32..126, "#" and "|"
  are written "#" and their code; the lines of a list are joined with "|". }
program vfpeer;
{$mode objfpc}{$H+}
uses Classes, SysUtils, streampeer;

type
  TRange = (rUnknown, rPublic, rPrivate);
  TLimitType = (tlNoLimit, tlValueLimit, tlLengthLimit);
  TDOrientation = (toNone, toLeft, toRight, toTop, toBottom);
  TFInputStdType = (tfistdAll, tfistdNumeric, tfistdAlphanumeric, tfistdAlphabetic);
  TIncrementSystem = (Unknown, DayInc, MonthInc, YearInc, HourInc, MinutInc);
  TMode = (mfManual, mfAutomatic);
  TIncDirection = (dUnknown, dIncrement, dDecrement);
  TBasesTypes = (btAlphaOrNum, btNumeric, btAlpabetic, btAlphanumeric, btHexa, btCustom);
  TFolioLimit = (flNo, flReset, flCustom);
  tInterpretation = (tiUnknown, tiFile, tiCatalogue);

  TField_Gen = class(TComponent)
  private
    FPrivateDocument, FPublicDocument, FName, FPrompt, FErrorMessage: string;
    FRange: TRange;
    FDescription: TStringList;
    FValue, FInitialValue, FDefaultValue, FPrefix, FSuffix: WideString;
    FNulAuthorized, FEmptyAuthorized: Boolean;
    procedure SetDescription(AValue: TStringList);
  protected
    function StoreInitialValue: Boolean; virtual;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property PrivateDocument: string read FPrivateDocument write FPrivateDocument;
    property PublicDocument: string read FPublicDocument write FPublicDocument;
    property Name: string read FName write FName;
    property Prompt: string read FPrompt write FPrompt;
    property Range: TRange read FRange write FRange;
    property Description: TStringList read FDescription write SetDescription;
    property Value: WideString read FValue write FValue;
    property InitialValue: WideString read FInitialValue write FInitialValue stored StoreInitialValue;
    property DefaultValue: WideString read FDefaultValue write FDefaultValue;
    property Prefix: WideString read FPrefix write FPrefix;
    property Suffix: WideString read FSuffix write FSuffix;
    property NulAuthorized: Boolean read FNulAuthorized write FNulAuthorized;
    property EmptyAuthorized: Boolean read FEmptyAuthorized write FEmptyAuthorized;
    property ErrorMessage: string read FErrorMessage write FErrorMessage;
  end;

  { The strings of "List". }
  TListedField = class(TField_Gen)
  private
    FList: TStringList;
    procedure ReadList(Reader: TReader);
    procedure WriteList(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  end;

  TFieldInput = class(TField_Gen);

  TFieldInputStandard = class(TFieldInput)
  private
    FMaxCaract, FMinCaract: Integer;
    FMaxValue, FMinValue: string;
    FIsMaxValue, FIsMinValue, FIsMaxCaract, FIsMinCaract, FKeepLastValue: Boolean;
    FLimitValidation: TLimitType;
    FSpaceDeletion: TDOrientation;
    FCaractType: TFInputStdType;
  published
    property MaxCaract: Integer read FMaxCaract write FMaxCaract;
    property MinCaract: Integer read FMinCaract write FMinCaract;
    property MaxValue: string read FMaxValue write FMaxValue;
    property MinValue: string read FMinValue write FMinValue;
    property IsMaxValue: Boolean read FIsMaxValue write FIsMaxValue;
    property IsMinValue: Boolean read FIsMinValue write FIsMinValue;
    property IsMaxCaract: Boolean read FIsMaxCaract write FIsMaxCaract;
    property IsMinCaract: Boolean read FIsMinCaract write FIsMinCaract;
    property LimitValidation: TLimitType read FLimitValidation write FLimitValidation;
    property KeepLastValue: Boolean read FKeepLastValue write FKeepLastValue;
    property SpaceDeletion: TDOrientation read FSpaceDeletion write FSpaceDeletion;
    property CaractType: TFInputStdType read FCaractType write FCaractType;
  end;

  TFieldInputValueList = class(TListedField);
  TFieldCalculated = class(TListedField);

  TFieldInputCustom = class(TFieldInput)
  private
    FMask, FSpaceCaract: string;
    FNumMask: Integer;
    FLiteralCaract: Boolean;
  published
    property Mask: string read FMask write FMask;
    property NumMask: Integer read FNumMask write FNumMask;
    property SpaceCaract: string read FSpaceCaract write FSpaceCaract;
    property LiteralCaract: Boolean read FLiteralCaract write FLiteralCaract;
  end;

  TFieldRecord = class(TField_Gen)
  private
    FCtxt: TStringList;
    procedure SetCtxt(AValue: TStringList);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Ctxt: TStringList read FCtxt write SetCtxt;
  end;

  TFieldSystem = class(TField_Gen)
  private
    FIncrementSys: Boolean;
    FIncrementValue: Integer;
    FDataSelection, FFormatName: string;
    FIncrementType: TIncrementSystem;
  published
    property IncrementSys: Boolean read FIncrementSys write FIncrementSys;
    property IncrementValue: Integer read FIncrementValue write FIncrementValue;
    property DataSelection: string read FDataSelection write FDataSelection;
    property IncrementType: TIncrementSystem read FIncrementType write FIncrementType;
    property FormatName: string read FFormatName write FFormatName;
  end;

  TFieldDate = class(TFieldSystem);
  TFieldTime = class(TFieldSystem);

  TFolioComplex = class(TComponent)
  private
    FSens: TIncDirection;
    FNbDigit, FCopyCount, FNbrZero: Integer;
    FBaseType: TBasesTypes;
    FBase, FStep, FResetAfter, FResetTo, FUpValue, FDownValue: string;
    FStepBool: Boolean;
    FLimitType: TFolioLimit;
  published
    property Sens: TIncDirection read FSens write FSens;
    property NbDigit: Integer read FNbDigit write FNbDigit;
    property BaseType: TBasesTypes read FBaseType write FBaseType;
    property Base: string read FBase write FBase;
    property StepBool: Boolean read FStepBool write FStepBool;
    property Step: string read FStep write FStep;
    property LimitType: TFolioLimit read FLimitType write FLimitType;
    property ResetAfter: string read FResetAfter write FResetAfter;
    property ResetTo: string read FResetTo write FResetTo;
    property UpValue: string read FUpValue write FUpValue;
    property DownValue: string read FDownValue write FDownValue;
    property CopyCount: Integer read FCopyCount write FCopyCount;
    property NbrZero: Integer read FNbrZero write FNbrZero;
  end;

  TDecorate_Gen = class(TField_Gen)
  private
    FField: TField_Gen;
    procedure ReadField(Reader: TReader);
    procedure WriteField(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  end;

  TFolioField = class(TDecorate_Gen)
  private
    FCurrentValue, FIncrementalPart, FStaticPart: string;
    FLenghtDtCMaxi: Integer;
    FFolioMode: TMode;
    FFolio: TFolioComplex;
    procedure ReadFolio(Reader: TReader);
    procedure WriteFolio(Writer: TWriter);
  protected
    function StoreInitialValue: Boolean; override;
    procedure DefineProperties(Filer: TFiler); override;
  published
    property CurrentValue: string read FCurrentValue write FCurrentValue;
    property LenghtDtCMaxi: Integer read FLenghtDtCMaxi write FLenghtDtCMaxi;
    property FolioMode: TMode read FFolioMode write FFolioMode;
    property IncrementalPart: string read FIncrementalPart write FIncrementalPart;
    property StaticPart: string read FStaticPart write FStaticPart;
  end;

  TInterpretationField = class(TDecorate_Gen)
  private
    FFileName, FCatalogRef: Boolean;
    FValueInterpretation: tInterpretation;
  published
    property FileName: Boolean read FFileName write FFileName;
    property CatalogRef: Boolean read FCatalogRef write FCatalogRef;
    property ValueInterpretation: tInterpretation read FValueInterpretation write FValueInterpretation;
  end;

constructor TField_Gen.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FDescription := TStringList.Create;
end;

destructor TField_Gen.Destroy;
begin
  FDescription.Free;
  inherited Destroy;
end;

procedure TField_Gen.SetDescription(AValue: TStringList);
begin
  FDescription.Assign(AValue);
end;

function TField_Gen.StoreInitialValue: Boolean;
begin
  Result := True;
end;

constructor TListedField.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FList := TStringList.Create;
end;

destructor TListedField.Destroy;
begin
  FList.Free;
  inherited Destroy;
end;

procedure TListedField.ReadList(Reader: TReader);
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
    FList.Add(Reader.ReadString);
  Reader.ReadListEnd;
end;

procedure TListedField.WriteList(Writer: TWriter);
var
  I: Integer;
begin
  Writer.WriteListBegin;
  for I := 0 to FList.Count - 1 do
    Writer.WriteString(FList[I]);
  Writer.WriteListEnd;
end;

procedure TListedField.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('List', @ReadList, @WriteList, FList.Count > 0);
end;

constructor TFieldRecord.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FCtxt := TStringList.Create;
end;

destructor TFieldRecord.Destroy;
begin
  FCtxt.Free;
  inherited Destroy;
end;

procedure TFieldRecord.SetCtxt(AValue: TStringList);
begin
  FCtxt.Assign(AValue);
end;

procedure TDecorate_Gen.ReadField(Reader: TReader);
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
    FField := TField_Gen(Reader.ReadComponent(nil));
  Reader.ReadListEnd;
end;

procedure TDecorate_Gen.WriteField(Writer: TWriter);
begin
  Writer.WriteListBegin;
  if FField <> nil then
    Writer.WriteComponent(FField);
  Writer.WriteListEnd;
end;

procedure TDecorate_Gen.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('Component', @ReadField, @WriteField, True);
end;

function TFolioField.StoreInitialValue: Boolean;
begin
  Result := False;
end;

procedure TFolioField.ReadFolio(Reader: TReader);
begin
  FFolio := TFolioComplex(Reader.ReadComponent(nil));
end;

procedure TFolioField.WriteFolio(Writer: TWriter);
begin
  Writer.WriteComponent(FFolio);
end;

procedure TFolioField.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('Foliototo', @ReadFolio, @WriteFolio, FFolio <> nil);
end;

procedure Dump(const Prefix: string; Obj: TPersistent);
begin
  DumpProperties(Prefix, Obj);
  if Obj is TListedField then
    WriteLn(Prefix, Obj.ClassName, '.List=', JoinLines(TListedField(Obj).FList));
  if (Obj is TDecorate_Gen) and (TDecorate_Gen(Obj).FField <> nil) then
    Dump(Prefix + '>', TDecorate_Gen(Obj).FField);
  if (Obj is TFolioField) and (TFolioField(Obj).FFolio <> nil) then
    Dump(Prefix + '+', TFolioField(Obj).FFolio);
end;

procedure DumpField(Index: Integer; Field: TComponent);
begin
  Dump(IntToStr(Index) + ' ', Field);
end;

begin
  if ParamCount <> 1 then
    Halt(2);
  RegisterClasses([TFieldInputStandard, TFieldInputValueList, TFieldInputCustom, TFieldRecord,
    TFieldDate, TFieldTime, TFieldCalculated, TFolioField, TInterpretationField, TFolioComplex]);
  ReadComponentList(ParamStr(1), @DumpField);
end.
